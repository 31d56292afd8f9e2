// Weapons, projectiles, pickups and props. Weapons and projectiles point up
// (local +y), the direction everything in the game fires along. Player shots
// are long soft tracers glowing warm yellow; enemy shots are round balls of
// hot magenta-red with a white core and a hard dark rim, so the two never mix
// up, by colour, by shape or by edge, even where a bloom washes their colours out.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "platform/paint/Noise.h"
#include "platform/paint/Palette.h"

namespace Tolvex::art {

using namespace tvx::paint;

namespace {

using Rows = std::vector<std::string>;

// Shared by the five guns and the grenade, so a colour changed here changes all six. The capital
// is the lighter shade of its pair, except M, which is darker than m. The dot has no entry; it
// marks the empty pixels.
const std::vector<PaletteEntry> kMetal = {
    {'o', hex(0x0e1118)}, {'g', hex(0x8b95a6)}, {'G', hex(0xc9d2de)}, {'m', hex(0x4a5262)},
    {'M', hex(0x2c323e)}, {'c', hex(0x49e6ff)}, {'C', hex(0xd6fbff)}, {'p', hex(0xa874ff)},
    {'P', hex(0xe6d4ff)}, {'y', hex(0x6b7a3a)}, {'Y', hex(0x95a650)}, {'r', hex(0xd9532b)},
    {'R', hex(0xff9a4a)}, {'w', hex(0x6b4a2e)}, {'W', hex(0x9a6c44)},
};

// Rows run from the muzzle down to the grip, and every string in a table has the same length. This
// one is 6 x 14; paintItems gives the pivot as a fraction of that size, so adding or removing rows
// moves the point the gun is held by.
const Rows kGunMachine = {
    "..oo..", ".oGgo.", ".oGgo.", ".oGgo.", ".oGgo.", "ooGmoo", "oGgmMo",
    "oGmmMo", "oGmmMo", "oommoo", ".oWwo.", ".oWwo.", ".oWwo.", "..oo..",
};
const Rows kGunLaser = {
    "..oo..", ".oCco.", ".oCco.", "ooggoo", "oGgmmo", "ocCcco", "oGgmMo",
    "oGmmMo", "ocCcco", "oGmmMo", "oommoo", ".oMMo.", ".oMMo.", "..oo..",
};
const Rows kGunLightning = {
    ".oooo.", "oPppPo", ".oggo.", "oPppPo", ".oggo.", "oPppPo", "oGgmMo",
    "oGmmMo", "oGmmMo", "oommoo", ".oMMo.", ".oMMo.", "..oo..",
};
const Rows kGunGrenade = {
    "oooooooo", "oMmmmmMo", "oYyyyyyo", "oYyyyyyo", "oYyyyyyo", "oYyyyyyo", "ooGggmoo",
    ".oGgmMo.", ".oGmmMo.", ".oommoo.", "..oWwo..", "..oWwo..", "...oo...",
};
// The tank on the right widens the canvas to 8 pixels while the barrel stays centred on x = 3, so
// the pivot at half the width lies one pixel to the right of the barrel's axis.
const Rows kGunFlamer = {
    "..oo....", ".oGgo...", ".oGgo...", "oRrrro..", "oGggmo..", "oGgmmooo",
    "oGmmoRro", "oGmmoRro", "oommoRro", ".oMMoRro", ".oMMoooo", "..oo....",
};

// A glowing capsule along y: white-hot core, coloured body, soft fringe.
PixelCanvas glowCapsule(int w, int h, Rgba core, Rgba body) {
    // Each pixel gets a distance d from the capsule's spine, 0 on it and 1 at the edge, and both
    // colour and alpha follow from d. The height must be at least the width, or no straight middle
    // is left between the round ends.
    PixelCanvas c(w, h);
    const float cx = w * 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x + 0.5f - cx) / (w * 0.5f);
            const float t = (y + 0.5f) / h; // 0 at the nose
            const float halfLen = 0.5f;
            // Zero along the straight middle, then rising to 1 at the tip. For 5 x 11 the cap
            // takes 2.5 / 11 = 0.227 of the length, so the middle reaches 0.273 either side of the
            // centre; the top row, at t = 0.045, gets (0.455 - 0.273) / 0.227 = 0.8.
            const float dy = std::max(0.0f, std::abs(t - 0.5f) - (halfLen - 0.5f * w / h)) / (0.5f * w / h);
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1.0f) continue;
            const float a = std::pow(1.0f - d, 0.7f);
            // Pure core up to d = 0.1875 and pure body from d = 0.8125 outward, so the fringe that
            // fades out carries only the body's colour.
            Rgba p = mix(body, core, std::clamp((1.0f - d) * 1.6f - 0.3f, 0.0f, 1.0f));
            c.blend(x, y, withAlpha(p, a));
        }
    return c;
}

// 9x9: an enemy's shot, a ball with a dark rim, a magenta-red body and a
// white-hot core.
PixelCanvas enemyBullet() {
    PixelCanvas c(9, 9);
    // Discs go from largest to smallest, each covering the middle of the one before. The first two
    // radii differ by one pixel, and that difference is the dark rim.
    c.disc(4.5f, 4.5f, 4.5f, hex(0x24000e));
    c.disc(4.5f, 4.5f, 3.5f, hex(0xff2a6a));
    c.disc(4.5f, 4.5f, 2.2f, hex(0xff9cc0));
    c.disc(4.5f, 4.5f, 1.2f, hex(0xfff4f8));
    return c;
}

PixelCanvas shell() {
    // Has its own palette because Y and y are greens in kMetal. The same two golds colour the
    // cartridges in ammoPickup.
    return fromRows({".o.", "oYo", "oYo", "oyo", "oyo", "ooo"},
                    {{'o', hex(0x3a2708)}, {'Y', hex(0xffd866)}, {'y', hex(0xc9962e)}});
}

PixelCanvas muzzleFlash() {
    PixelCanvas c(16, 16);
    // Pointing up from the bottom centre: a bright fan with a hot core.
    const Rgba outer = hex(0xff9a2a), mid = hex(0xffd45a), core = hex(0xfffbe6);
    // Three nested shapes, painted from the outside in; a later one hides what lies under it, so
    // the order matters. Canvas y runs downward, which puts the base of the fan at y = 16, where
    // the sprite's pivot is.
    c.polygon({{8, 0}, {11, 9}, {16, 7}, {11, 13}, {8, 16}, {5, 13}, {0, 7}, {5, 9}},
              withAlpha(outer, 0.85f));
    c.polygon({{8, 3}, {10, 10}, {13, 9}, {10, 13}, {8, 15}, {6, 13}, {3, 9}, {6, 10}}, mid);
    c.ellipse(8, 12, 2.2f, 3.2f, core);
    return c;
}

PixelCanvas grenade() {
    PixelCanvas c = fromRows(
        {
            "..oo...",
            ".oGGo..",
            "ooooooo",
            "oYYyyyo",
            "oYyyyMo",
            "oyyyyMo",
            "oyyyMMo",
            ".oMMMo.",
            "..ooo..",
        },
        kMetal);
    return c;
}

PixelCanvas rocket() {
    return fromRows(
        {
            "..o..",
            ".oGo.",
            ".oGo.",
            "oGggo",
            "orRro",
            "oGgmo",
            "oGgmo",
            "oGgmo",
            "oGgmo",
            "oGgmo",
            "omMmo",
            "oo.oo",
            "oRyRo",
        },
        {{'o', hex(0x0e1118)},
         {'G', hex(0xe3e8ee)},
         {'g', hex(0xaeb6c2)},
         {'m', hex(0x6a7282)},
         {'M', hex(0x3a404c)},
         {'r', hex(0xd8322f)},
         {'R', hex(0xff8a3a)},
         {'y', hex(0xffe27a)}});
}

PixelCanvas arrow() {
    // The shaft is a single pixel wide and has no outline; only the head is outlined.
    return fromRows(
        {".o.", "oGo", "ogo", ".w.", ".w.", ".w.", ".w.", ".w.", ".w.", ".w.", "rwr", "r.r", "r.r"},
        {{'o', hex(0x1a1d24)},
         {'G', hex(0xe0e6ee)},
         {'g', hex(0x9aa3b0)},
         {'w', hex(0x9a6c44)},
         {'r', hex(0xe04848)}});
}

PixelCanvas healthPickup() {
    // The darker w runs down the right side and along the bottom, which reads as light from the
    // top left.
    PixelCanvas c = fromRows(
        {
            ".oooooooooo.",
            "oWWWWWWWWWwo",
            "oWWWWrrWWWwo",
            "oWWWWrrWWWwo",
            "oWWWWrrWWWwo",
            "oWrrrRrrrWwo",
            "oWrrRRRrrWwo",
            "oWWWWrrWWWwo",
            "oWWWWrrWWWwo",
            "oWWWWrrWWWwo",
            "owwwwwwwwwwo",
            ".oooooooooo.",
        },
        {{'o', hex(0x1a0a0c)},
         {'W', hex(0xf4f1ee)},
         {'w', hex(0xb9b2ad)},
         {'r', hex(0xe5383b)},
         {'R', hex(0xff8080)}});
    return c;
}

PixelCanvas ammoPickup() {
    return fromRows(
        {
            "..o...o...o.",
            ".oYo.oYo.oYo",
            ".oyo.oyo.oyo",
            "oooooooooooo",
            "oGGGGGGGGGgo",
            "oGggggggggmo",
            "oGgMMMMMMgmo",
            "oGgMYYYYMgmo",
            "oGgMMMMMMgmo",
            "oGggggggggmo",
            "ommmmmmmmmmo",
            "oooooooooooo",
        },
        {{'o', hex(0x0f120a)},
         {'G', hex(0xa8b86a)},
         {'g', hex(0x758a3c)},
         {'m', hex(0x4a5826)},
         {'M', hex(0x2e3818)},
         {'Y', hex(0xffd866)},
         {'y', hex(0xc9962e)}});
}

PixelCanvas coin() {
    return fromRows(
        {
            "..oooo..",
            ".oYYYyo.",
            "oYYwYyyo",
            "oYwYYyyo",
            "oYYYYyyo",
            "oYYYyyMo",
            ".oyyyMo.",
            "..oooo..",
        },
        {{'o', hex(0x3a2606)},
         {'Y', hex(0xffd84a)},
         {'y', hex(0xd9a22a)},
         {'M', hex(0x9a6a14)},
         {'w', hex(0xfff8d0)}});
}

PixelCanvas tnt() {
    // tntHit in FurnishingArt.cpp repeats these rows with a bleached palette. A change to the
    // shape here must be made there too, or the barrel changes shape while it flashes.
    return fromRows(
        {
            "..oooooooo..",
            ".oRRRRRRrro.",
            "oRrrrrrrrrdo",
            "oRrrrrrrrrdo",
            "oMMMMMMMMMMo",
            "oWkWWkWkWWko",
            "oWkWWkWkkWko",
            "oWkWWkWkWkko",
            "oMMMMMMMMMMo",
            "oRrrrrrrrrdo",
            "oRrrrrrrrrdo",
            "oRrrrrrrrrdo",
            ".odddddddddo",
            "..oooooooo..",
        },
        {{'o', hex(0x1a0606)},
         {'R', hex(0xff6a5a)},
         {'r', hex(0xd12a2a)},
         {'d', hex(0x7e1414)},
         {'M', hex(0x2a2a2a)},
         {'W', hex(0xf0e6c8)},
         {'k', hex(0x1a1a1a)}});
}

// The fire portal: a ring of flame turning a quarter step per frame.
PixelCanvas portal(int frame) {
    PixelCanvas c(24, 24);
    const float cx = 12, cy = 12;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float d = std::hypot(dx, dy);
            const float ang = std::atan2(dy, dx) + frame * 0.785398f;
            // Tripling the angle gives three arms, and the term in d bends them into spirals. The
            // factor must stay a whole number: atan2 jumps by a full turn on the left side, and
            // only a whole multiple hides that jump from the sine.
            const float swirl = 0.5f + 0.5f * std::sin(ang * 3.0f + d * 0.6f);
            // The hole is an opaque dark disc, painted without the swirl, so it looks the same in
            // every frame.
            if (d < 7.0f) {
                c.blend(x, y, mix(hex(0x2a0606), hex(0x120202), d / 7.0f), 1.0f);
                continue;
            }
            if (d > 11.5f) continue;
            // The ring is 4.5 pixels wide, from 7 to 11.5, which takes t from 0 to 1.
            const float t = (d - 7.0f) / 4.5f; // 0 inner, 1 outer
            Rgba p = mix(hex(0xfff1a0), hex(0xff5a14), t + swirl * 0.3f);
            // The inner edge is opaque, as 1.2 is clamped to 1. At the outer edge alpha is 0.4
            // where swirl is 0, but where swirl is 1 it has already reached 0 at t = 0.86, so the
            // rim looks torn and turns with the arms.
            const float a = std::clamp(1.2f - t * (0.8f + swirl * 0.6f), 0.0f, 1.0f);
            c.blend(x, y, withAlpha(p, a));
        }
    return c;
}

} // namespace

// A tall glowing cave mushroom; its object carries a point light of the cap's colour.
PixelCanvas mushroomLamp() {
    PixelCanvas c(16, 20);
    const Rgba stem = hex(0xe4dcc6), stemShade = hex(0x958c76), cap = hex(0x47e6b8), capDark = hex(0x1f8a72),
               capLight = hex(0xd2fff2), shadow = hex(0x0c0d10, 150);
    // Painted from back to front: the shadow lies under the stem's foot, and the cap comes after
    // the stem to cover its upper end.
    c.ellipse(8, 18.5f, 5.5f, 1.5f, shadow);
    c.line(8, 18, 8.5f, 9, 2.6f, stem);
    c.line(9.2f, 18, 9.5f, 9.5f, 0.9f, stemShade);
    c.ellipse(8.5f, 8, 7, 4.2f, capDark);
    // Sits one pixel higher than the dark ellipse and is slightly smaller, so a dark band is left
    // showing along the cap's underside.
    c.ellipse(8.5f, 7, 6.6f, 3.8f, cap);
    c.ellipse(6.5f, 5.6f, 2.6f, 1.3f, capLight);
    // Four spots, 2.6 pixels apart, every second one a pixel higher.
    for (int i = 0; i < 4; ++i)
        c.disc(5.0f + i * 2.6f, 8.3f - (i % 2), 0.7f, capLight);
    return c;
}

// A loose boulder, lit from the top-left like the walls.
PixelCanvas boulder() {
    PixelCanvas c(16, 14);
    c.ellipse(8.5f, 11.5f, 7, 2.2f, hex(0x0c0d10, 150));
    c.polygon({{2, 9}, {4, 3.5f}, {8, 1.5f}, {12.5f, 3}, {14.5f, 8}, {12, 11.5f}, {5, 11.5f}}, hex(0x6e5a4a));
    // The lighter top face stays within the upper part of the body, leaving the darker stone
    // visible below it.
    c.polygon({{4, 4}, {8, 2}, {12, 3.5f}, {9, 6}, {5, 7}}, hex(0x8f7862));
    c.line(7, 7, 11, 9.5f, 0.8f, hex(0x3a2c22));
    // Grain comes before the outline, so the outline's colour is not speckled by it.
    c.grain(0.08f, 4242);
    c.outline(hex(0x1b1410));
    return c;
}

void paintItems(SpriteSink& out) {
    // Pivots are fractions of the sprite's size, measured from the bottom. On a gun 14 rows high,
    // 0.25 is 3.5 pixels up, in the top row of the handle.
    const glm::vec2 grip{0.5f, 0.25f};
    add(out, "gun_machine", fromRows(kGunMachine, kMetal), grip);
    add(out, "gun_laser", fromRows(kGunLaser, kMetal), grip);
    add(out, "gun_lightning", fromRows(kGunLightning, kMetal), grip);
    add(out, "gun_grenade", fromRows(kGunGrenade, kMetal), grip);
    add(out, "gun_flamethrower", fromRows(kGunFlamer, kMetal), grip);

    add(out, "bullet", glowCapsule(5, 11, hex(0xfffbe0), hex(0xffb22a)));
    add(out, "bullet_enemy", enemyBullet());
    add(out, "shell", shell());
    // The pivot is the middle of the bottom edge, so the flash extends forward from the point
    // where it is placed.
    add(out, "muzzle_flash", muzzleFlash(), {0.5f, 0.0f});
    add(out, "grenade", grenade());
    add(out, "rocket", rocket());
    add(out, "arrow", arrow());

    add(out, "pickup_health", healthPickup());
    add(out, "pickup_ammo", ammoPickup());
    add(out, "coin", coin());

    add(out, "tnt", tnt());
    // A tenth of 20 rows is 2 pixels up, level with the foot of the stem rather than the lower
    // edge of the shadow.
    add(out, "mushroom_lamp", mushroomLamp(), {0.5f, 0.1f});
    add(out, "boulder", boulder(), {0.5f, 0.2f});
    // The frame number goes into both the name and the angle, giving portal_0 to portal_3 in
    // turning order.
    for (int f = 0; f < 4; ++f)
        add(out, "portal_" + std::to_string(f), portal(f));
}

} // namespace Tolvex::art
