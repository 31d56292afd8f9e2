// What the laser and the lightning leave where they strike, and the enemy that
// carries a laser: a white-hot scorch with a cyan rim for the beam's impact, a
// forked violet-white spark for the bolt's, and the zapper, a squat teal
// crawler with a glowing crystal on its back, whose emitter turns apart. The
// beams and strokes themselves are lines (LineRenderer), not sprites.
#include <cmath>
#include <string>

#include "art/GameArt.h"

namespace Tolvex::art {

using namespace tvx::paint;

namespace {

const Rgba kOutline = hex(0x0c0a10);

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

// 16x16, facing right. stride 0: legs apart; 1: legs passing.
PixelCanvas zapper(int stride) {
    PixelCanvas c(16, 16);
    const Rgba shell = hex(0x1fa39a), light = hex(0x6ff0d8), dark = hex(0x0d5550), crystal = hex(0x9ffcff),
               eye = hex(0xfff36a);
    // Six short legs under a low, wide body.
    for (int i = 0; i < 3; ++i) {
        const float x = 5.0f + float(i) * 3.0f;
        const float sway = (i + stride) % 2 == 0 ? -1.0f : 1.0f;
        c.line(x, 11, x + sway, 15, 1.2f, dark);
    }
    c.ellipse(8, 10, 6.2f, 3.4f, shell);
    c.ellipse(7, 9, 3.8f, 1.6f, light);
    // The crystal on its back, its light pulsing with the stride.
    c.polygon({{6, 7}, {8, 1}, {10, 7}}, crystal);
    c.line(8, 2.5f, 8, 6.5f, 1, stride == 0 ? hex(0xffffff) : hex(0xd8ffff));
    c.rect(12, 9, 2, 1, eye);
    c.set(13, 9, hex(0xffffff));
    c.outline(kOutline);
    c.bevel(0.15f, 0.2f);
    return c;
}

// 4x9, pointing up (local +y), pivot at its foot: a squat emitter with a lens.
PixelCanvas emitter() {
    PixelCanvas c(4, 9);
    c.rect(0, 3, 4, 6, hex(0x2b4a50));
    c.rect(1, 1, 2, 3, hex(0x3f6e74));
    c.rect(1, 0, 2, 1, hex(0x9ffcff));
    c.set(1, 4, hex(0x6ff0d8));
    return c;
}

} // namespace

void paintHitScan(SpriteSink& out) {
    addSmooth(out, "laser_scorch", laserScorch());
    add(out, "bolt_spark", boltSpark());
    for (int f = 0; f < 2; ++f)
        add(out, "zapper_walk_" + std::to_string(f), zapper(f));
    add(out, "zapper_hit", hitFlash(zapper(0)));
    add(out, "zapper_emitter", emitter(), {0.5f, 0.1f});
}

} // namespace Tolvex::art
