#include "render/BuiltinSprites.h"

#include <cmath>

namespace tvx::detail {
namespace {

using namespace paint;

// White, fading from opaque at the centre to nothing at the rim.
PixelCanvas radial(int size, float power) {
    PixelCanvas c(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            if (d >= 1.0f) continue;
            // Smooth at the rim so a scaled-up glow has no visible edge.
            const float t = 1.0f - d;
            const float a = std::pow(t * t * (3 - 2 * t), power);
            c.set(x, y, withAlpha(hex(0xffffff), a));
        }
    return c;
}

} // namespace

void paintBuiltinSprites(SpriteSink& out) {
    addSmooth(out, "glow", radial(128, 1.6f));
    addSmooth(out, "particle_soft", radial(16, 1.2f));
    PixelCanvas white(4, 4);
    white.fill(hex(0xffffff));
    add(out, "white", std::move(white));
}

} // namespace tvx::detail
