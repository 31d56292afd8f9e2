// What the laser and the lightning leave where they strike: a white-hot scorch
// with a cyan rim for the beam's impact, a forked violet-white spark for the
// bolt's. The beams and strokes themselves are lines (LineRenderer), not
// sprites; the zapper, the enemy that carries a laser, is in EnemyArt.cpp.
#include <cmath>

#include "art/GameArt.h"

namespace Tolvex::art {

using namespace tvx::paint;

namespace {

// 16x16, soft: a bright core fading through cyan to nothing, for an additive glow.
PixelCanvas laserScorch() {
    const int S = 16;
    PixelCanvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float d = std::hypot(x + 0.5f - S * 0.5f, y + 0.5f - S * 0.5f) / (S * 0.5f);
            if (d >= 1.0f) continue;
            const Rgba col = mix(hex(0x39e6ff), hex(0xffffff), std::pow(1.0f - d, 2.0f) * 1.6f);
            c.set(x, y, withAlpha(col, std::pow(1.0f - d, 1.5f)));
        }
    return c;
}

// 9x9: a four-armed crooked spark, white at the heart, for the bolt's impact particles.
PixelCanvas boltSpark() {
    PixelCanvas c(9, 9);
    const Rgba arm = hex(0xc9a8ff), heart = hex(0xffffff);
    c.line(4, 4, 1, 1.5f, 1, arm);
    c.line(4, 4, 7.5f, 2, 1, arm);
    c.line(4, 4, 2, 7.5f, 1, arm);
    c.line(4, 4, 7, 7, 1, arm);
    c.disc(4.5f, 4.5f, 1.4f, heart);
    return c;
}

} // namespace

void paintHitScan(SpriteSink& out) {
    addSmooth(out, "laser_scorch", laserScorch());
    add(out, "bolt_spark", boltSpark());
}

} // namespace Tolvex::art
