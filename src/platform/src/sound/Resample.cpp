#include "sound/Resample.h"

#include <algorithm>
#include <cmath>

namespace tvx::audio {

namespace {

int16_t toPcm(float v) {
    if (!std::isfinite(v)) return 0;
    return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

std::vector<int16_t> toStereoPcm(const SoundBuffer& buffer, float rate) {
    const size_t ch = buffer.channels == 2 ? 2 : 1;
    const size_t frames = buffer.samples.size() / ch;
    if (frames == 0 || !(rate > 0)) return {};
    const size_t out = std::max<size_t>(1, size_t(double(frames) / rate));
    std::vector<int16_t> pcm(out * 2);
    auto at = [&](size_t frame, size_t side) { return buffer.samples[frame * ch + (ch == 2 ? side : 0)]; };
    for (size_t i = 0; i < out; ++i) {
        // Linear steps between neighbours: the rates stay within a few percent of
        // 1, where that is as good as the ear can tell.
        const double pos = double(i) * rate;
        const size_t a = std::min(size_t(pos), frames - 1);
        const size_t b = std::min(a + 1, frames - 1);
        const float t = float(pos - double(a));
        for (size_t side = 0; side < 2; ++side)
            pcm[i * 2 + side] = toPcm(at(a, side) + (at(b, side) - at(a, side)) * t);
    }
    return pcm;
}

} // namespace tvx::audio
