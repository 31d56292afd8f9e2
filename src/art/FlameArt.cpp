// Fire. The flamethrower's licks are painted white-hot at the core and fade to
// a ragged, pale rim; the particle system's colour over life turns them from
// yellow through orange to a sooty red, so one image serves the whole stream.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/GameArt.h"
#include "platform/paint/Noise.h"

namespace Tolvex::art {

using namespace tvx::paint;

namespace {

// A lick of flame: a blob whose rim is torn by noise, hotter toward its middle.
PixelCanvas flameLick(int size, uint32_t seed) {
    PixelCanvas c(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float n = fbm(x * 0.35f, y * 0.35f, seed, 3);
            // The rim wanders with the noise, so no two licks look round.
            const float d = std::hypot(dx, dy) / (r * (0.7f + 0.45f * n));
            if (d >= 1.0f) continue;
            const float heat = 1.0f - d;
            const Rgba rim = hex(0xffd9a0), core = hex(0xffffff);
            const float a = std::clamp(heat * 2.2f, 0.0f, 1.0f) * (0.75f + 0.25f * n);
            c.blend(x, y, withAlpha(mix(rim, core, std::clamp(heat * 1.6f, 0.0f, 1.0f)), a));
        }
    return c;
}

} // namespace

void paintFlames(SpriteSink& out) {
    addSmooth(out, "flame_lick", flameLick(16, 9131));
}

} // namespace Tolvex::art
