// What the explosives look like: the small child grenade, the flash and the
// shock ring of a grenade going off, the rocket tube the player carries and
// its panel icon, the enemy's red rocket, and the rocketeer, the enemy that
// fires them: a squat rust-red crab with a twin-tube pod on its back, low and
// wide so it reads apart from the upright amber shooter. Added after every
// other family, so the atlas of the older art stays as it was.
#include <algorithm>
#include <cmath>
#include <string>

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

// 18x16, facing right. stride 0: legs spread; 1: legs drawn in.
PixelCanvas rocketeer(int stride) {
    PixelCanvas c(18, 16);
    const Rgba shell = hex(0xc2452c), light = hex(0xf08a5a), dark = hex(0x6e2216), pod = hex(0x5c6470),
               podLight = hex(0xa0a8b4), eye = hex(0x9dff5a);
    // Six short legs under the wide shell.
    for (int i = 0; i < 3; ++i) {
        const float x = 4.5f + 4.0f * float(i);
        const float spread = stride == 0 ? 1.6f : 0.6f;
        c.line(x, 11, x - spread, 15, 1.2f, dark);
        c.line(x + 0.5f, 11, x + 0.5f + spread, 15, 1.2f, dark);
    }
    c.ellipse(9, 10, 7.5f, 3.8f, shell);
    c.ellipse(8, 8.8f, 5, 1.8f, light);
    // The twin-tube pod on its back, red caps on the muzzles.
    c.rect(3, 2, 8, 3, pod);
    c.rect(3, 5, 8, 2, pod);
    c.rect(3, 2, 8, 1, podLight);
    c.rect(3, 5, 8, 1, podLight);
    c.rect(11, 2, 2, 2, hex(0xff5a4a));
    c.rect(11, 5, 2, 2, hex(0xff5a4a));
    // Stalked eyes and a snapping claw ahead.
    c.line(14, 9, 15, 6, 1, dark);
    c.set(15, 5, eye);
    c.set(16, 6, eye);
    c.disc(16, 11, 1.6f, light);
    c.outline(kOutline);
    c.bevel(0.15f, 0.2f);
    return c;
}

// 6x9, pointing up, pivot at its foot: the rocketeer's turning launcher.
PixelCanvas rocketPod() {
    PixelCanvas c(6, 9);
    c.rect(1, 0, 4, 7, hex(0x5c6470));
    c.rect(1, 0, 1, 7, hex(0xa0a8b4));
    c.rect(1, 0, 4, 1, hex(0xff5a4a));
    c.rect(0, 6, 6, 3, hex(0x33363c));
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
    for (int f = 0; f < 2; ++f)
        add(out, "rocketeer_walk_" + std::to_string(f), rocketeer(f));
    add(out, "rocketeer_hit", hitFlash(rocketeer(0)));
    add(out, "rocket_pod", rocketPod(), {0.5f, 0.1f});
}

} // namespace Tolvex::art
