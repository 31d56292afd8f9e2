// The flamethrower's searing light: a short cone of heat thrown from the
// nozzle, white-hot along its axis and at its root, yellowing and then going
// orange toward its ragged rim, and thinning out toward its far end so it
// reads as light, not as a solid thing. Streaks of noise run along its length,
// the shimmer of the heat.
#include <algorithm>
#include <cmath>

#include "art/GameArt.h"
#include "platform/paint/Noise.h"

namespace Tolvex::art {

using namespace tvx::paint;

namespace {

// Pointing up (local +y), the nozzle at the bottom row.
PixelCanvas heatCone(int w, int h, uint32_t seed) {
    PixelCanvas c(w, h);
    const float mid = w * 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float along = (h - 1 - y + 0.5f) / float(h); // 0 at the nozzle, 1 at the far end
            const float half = 1.6f + along * (mid - 1.6f);
            const float across = std::abs(x + 0.5f - mid) / half;
            // Streaks along the cone: noise stretched lengthwise.
            const float n = fbm(x * 0.45f, y * 0.09f, seed, 3);
            const float rim = 0.78f + 0.3f * n;
            if (across >= rim) continue;
            const float core = 1.0f - across / rim;
            const float fade = std::pow(1.0f - along, 0.4f) * std::clamp(along * 6.0f + 0.45f, 0.0f, 1.0f);
            const float a = std::clamp(std::pow(core, 0.6f) * fade * (0.8f + 0.5f * n), 0.0f, 1.0f);
            if (a <= 0.03f) continue;
            const float heat = std::clamp(core * 1.3f - along * 0.45f, 0.0f, 1.0f);
            const Rgba col = heat > 0.5f ? mix(hex(0xffe27a), hex(0xfffdf0), (heat - 0.5f) * 2.0f)
                                         : mix(hex(0xff7a1c), hex(0xffe27a), heat * 2.0f);
            c.set(x, y, withAlpha(col, a * 0.9f));
        }
    return c;
}

} // namespace

void paintSearingLight(SpriteSink& out) {
    add(out, "heat_cone", heatCone(32, 40, 4471), {0.5f, 0.0f});
}

} // namespace Tolvex::art
