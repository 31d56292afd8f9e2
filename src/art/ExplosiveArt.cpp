// What the explosives look like: the small child grenade, the flash and the
// shock ring of a grenade going off, the rocket tube the player carries and
// its panel icon, the enemy's red rocket, and the electric-field grenade: the
// canister the shocker lobs, a banded cell with a bright blue core, and the
// spark its field bursts into, white for a particle system's colour to tint.
// The enemies that fire them (the rocketeer, the shocker) are in EnemyArt.cpp.
#include <algorithm>
#include <cmath>

#include "art/GameArt.h"
#include "platform/paint/Palette.h"

namespace Tolvex::art {

using namespace tvx::paint;

namespace {

const Rgba kOutline = hex(0x0c0a10);

// 5x5: a child grenade, hot orange so it reads as already armed.
PixelCanvas childGrenade() {
    PixelCanvas c(5, 5);
    c.disc(2.5f, 2.5f, 2.4f, hex(0xff8a2a));
    c.disc(2.0f, 2.0f, 1.0f, hex(0xffe08a));
    c.set(2, 0, hex(0xfff6d0));
    c.outline(kOutline, 40);
    return c;
}

// 32x32: the white-hot flash of the first instant, soft to its rim (drawn additive).
PixelCanvas flash() {
    const int S = 32;
    PixelCanvas c(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float d = std::hypot(x + 0.5f - S * 0.5f, y + 0.5f - S * 0.5f) / (S * 0.5f);
            if (d >= 1) continue;
            const float a = std::pow(1 - d, 1.6f);
            c.blend(x, y, withAlpha(mix(hex(0xffa23a), hex(0xfffbe8), 1 - d), a));
        }
    return c;
}

// 32x32: a thin ring of pushed air and dust.
PixelCanvas shockRing() {
    PixelCanvas c(32, 32);
    c.ring(16, 16, 14, 3.0f, withAlpha(hex(0xffe2b0), 0.55f));
    c.ring(16, 16, 14, 1.2f, withAlpha(hex(0xffffff), 0.8f));
    return c;
}

// The player's rocket tube, pointing up, gripped near its foot.
PixelCanvas rocketTube() {
    return fromRows(
        {
            ".oooooo.",
            "oRrrrrRo",
            "oMmmmmMo",
            "oGggggmo",
            "oGggggmo",
            "oGgggmmo",
            "oRrrrrRo",
            "oGggmmmo",
            "oGggmmMo",
            "ooGgmMoo",
            "..oWwo..",
            "..oWwo..",
            "...oo...",
        },
        {{'o', hex(0x0e1118)},
         {'G', hex(0x9fb06a)},
         {'g', hex(0x75863f)},
         {'m', hex(0x4f5c2a)},
         {'M', hex(0x2e3618)},
         {'r', hex(0xd8322f)},
         {'R', hex(0xff8a3a)},
         {'W', hex(0x6a5040)},
         {'w', hex(0x40302a)}});
}

// 32x32: the panel icon, a rocket climbing to the upper right with its flame.
PixelCanvas rocketIcon() {
    PixelCanvas c(32, 32);
    c.polygon({{4, 28}, {9, 19}, {13, 23}}, hex(0xff8a3a));
    c.polygon({{5, 27}, {9, 21}, {11, 23}}, hex(0xffe27a));
    c.polygon({{9, 19}, {22, 6}, {27, 5}, {26, 10}, {13, 23}}, hex(0xd7dde6));
    c.polygon({{20, 8}, {22, 6}, {27, 5}, {26, 10}, {24, 12}}, hex(0xd8322f));
    c.polygon({{9, 15}, {13, 15}, {10, 19}}, hex(0xd8322f));
    c.polygon({{17, 23}, {17, 19}, {13, 22}}, hex(0xd8322f));
    c.line(12, 18, 22, 8, 1.2f, hex(0xffffff));
    c.outline(hex(0x140a08));
    return c;
}

// 5x11, pointing up: the enemy's rocket, red nose, dark body.
PixelCanvas enemyRocket() {
    return fromRows(
        {
            "..o..",
            ".oRo.",
            ".orr.",
            "oRrro",
            "oMmMo",
            "oMmmo",
            "oMmmo",
            "oRrRo",
            "oo.oo",
            ".oyo.",
            "..y..",
        },
        {{'o', hex(0x12080a)},
         {'R', hex(0xff5a4a)},
         {'r', hex(0xb81f2a)},
         {'m', hex(0x4a4450)},
         {'M', hex(0x2a2630)},
         {'y', hex(0xffd23a)}});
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

void paintExplosives(SpriteSink& out) {
    add(out, "grenade_child", childGrenade());
    add(out, "blast_flash", flash());
    add(out, "blast_ring", shockRing());
    add(out, "gun_rocket", rocketTube(), {0.5f, 0.25f});
    add(out, "icon_rocket", rocketIcon());
    add(out, "rocket_enemy", enemyRocket());
    add(out, "field_canister", canister());
    add(out, "field_spark", fieldSpark());
}

} // namespace Tolvex::art
