// The enemy that lobs electric-field grenades, and what it lobs: the shocker, a
// squat rust-orange crab with two copper coils on its back that spark in turn
// as it walks, so it reads as "electric" before it throws anything; its mortar,
// a short dark tube with a blue-lit mouth that turns apart; the canister it
// lobs, a banded cell with a bright blue core; and the spark its field bursts
// into, white for a particle system's colour to tint.
#include <string>

#include "art/GameArt.h"

namespace Tolvex::art {

using namespace tvx::paint;

namespace {

const Rgba kOutline = hex(0x0c0a10);

// 16x16, facing right. stride 0: legs apart; 1: legs passing.
PixelCanvas shocker(int stride) {
    PixelCanvas c(16, 16);
    const Rgba shell = hex(0xc8602a), light = hex(0xf4a15a), dark = hex(0x6a2c14), copper = hex(0xe0a050),
               arc = hex(0xbfe8ff), eye = hex(0x7fe0ff);
    // Four bent legs, two to a side, that cross as it scuttles.
    for (int i = 0; i < 2; ++i) {
        const float x = 5.0f + float(i) * 5.0f;
        const float sway = (i + stride) % 2 == 0 ? -1.5f : 1.5f;
        c.line(x, 11, x + sway, 13.2f, 1.3f, dark);
        c.line(x + sway, 13.2f, x + sway * 0.5f, 15, 1.1f, dark);
    }
    c.ellipse(8, 10, 6.6f, 3.6f, shell);
    c.ellipse(7, 9, 4.2f, 1.7f, light);
    // The two coils on its back, the lit one swapping with the stride.
    for (int i = 0; i < 2; ++i) {
        const float x = 5.5f + float(i) * 4.0f;
        c.rect(int(x) - 1, 3, 2, 4, copper);
        for (int r = 3; r < 7; r += 2)
            c.set(int(x) - 1, r, dark);
        c.disc(x, 2.5f, 1.1f, (i == stride) ? hex(0xffffff) : arc);
    }
    c.line(5.5f, 2.5f, 9.5f, 2.5f, 0.8f, withAlpha(arc, stride == 0 ? 0.9f : 0.5f));
    // A broad claw in front and one blue eye.
    c.ellipse(14, 10.5f, 1.6f, 1.2f, shell);
    c.set(12, 8, eye);
    c.set(13, 8, hex(0xffffff));
    c.outline(kOutline);
    c.bevel(0.15f, 0.2f);
    return c;
}

// 6x9, pointing up (local +y), pivot at its foot: a stubby mortar, its mouth lit.
PixelCanvas mortar() {
    PixelCanvas c(6, 9);
    c.rect(0, 5, 6, 4, hex(0x3a3530));
    c.rect(1, 1, 4, 5, hex(0x555049));
    c.rect(1, 3, 4, 1, hex(0xc8602a));
    c.rect(1, 0, 4, 1, hex(0x7fe0ff));
    c.set(2, 0, hex(0xffffff));
    c.outline(kOutline);
    return c;
}

// 7x7: the lobbed cell, banded, a blue core shining through.
PixelCanvas canister() {
    PixelCanvas c(7, 7);
    c.disc(3.5f, 3.5f, 3.2f, hex(0x4a4a52));
    c.rect(1, 3, 5, 1, hex(0xd0a040));
    c.disc(3.5f, 3.5f, 1.5f, hex(0x7fe0ff));
    c.set(3, 3, hex(0xffffff));
    c.outline(kOutline);
    return c;
}

// 7x7: a crooked white spark for the burst.
PixelCanvas fieldSpark() {
    PixelCanvas c(7, 7);
    c.line(3, 3, 0.5f, 1, 1, hex(0xffffff));
    c.line(3, 3, 6.5f, 2, 1, hex(0xffffff));
    c.line(3, 3, 2, 6.5f, 1, hex(0xffffff));
    c.line(3, 3, 6, 6, 1, withAlpha(hex(0xffffff), 0.7f));
    return c;
}

} // namespace

void paintShocker(SpriteSink& out) {
    for (int f = 0; f < 2; ++f)
        add(out, "shocker_walk_" + std::to_string(f), shocker(f));
    add(out, "shocker_hit", hitFlash(shocker(0)));
    add(out, "shocker_mortar", mortar(), {0.5f, 0.1f});
    add(out, "field_canister", canister());
    add(out, "field_spark", fieldSpark());
}

} // namespace Tolvex::art
