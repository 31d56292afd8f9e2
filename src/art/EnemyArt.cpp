// The enemies that walk, facing right, each kind with its own outline so it
// reads at a glance against both the dark cave floor and the tunnels' ground:
// the walker is a lean, hunched acid-green stalker with a spiked back, the
// brute a wide violet hulk twice its bulk with stone fists, the shooter an
// upright amber gunner on stilt legs with a glowing sack on its back, the flyer
// a magenta bat-winged eye. Each has two walk (or wing) frames and a white
// silhouette for the hit flash; the shooter's and flyer's barrel turns apart.
// The armed kinds: the zapper, a squat teal crawler with a glowing crystal on
// its back, whose laser emitter turns apart; the rocketeer, a squat rust-red
// crab with a twin-tube pod on its back, low and wide so it reads apart from
// the upright amber shooter; the shocker, a squat rust-orange crab with two
// copper coils on its back that spark in turn as it walks, so it reads as
// "electric" before it throws anything, and its mortar, a short dark tube with
// a blue-lit mouth that turns apart. The plain red enemy, with glowing eyes so
// it reads as danger even when small, walks and flies in the scenes made by
// the tests.
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "platform/paint/Noise.h"
#include "platform/paint/Palette.h"

namespace Tolvex::art {

using namespace tvx::paint;

namespace {

const Rgba kOutline = hex(0x0c0a10);

// 16x16. stride 0: legs apart; 1: legs passing.
PixelCanvas walker(int stride) {
    PixelCanvas c(16, 16);
    const Rgba body = hex(0x7fd83a), light = hex(0xc8ff78), dark = hex(0x3d7f1f), claw = hex(0xe2d6a2);
    const int bob = stride; // the body dips as the legs pass
    if (stride == 0) {
        c.line(6, 10.5f, 3.5f, 14.5f, 1.6f, dark);
        c.line(9, 10.5f, 11.5f, 14.5f, 1.6f, dark);
    } else {
        c.line(6.5f, 11, 6.5f, 14.5f, 1.6f, dark);
        c.line(8.5f, 11, 9.5f, 14.5f, 1.6f, dark);
    }
    c.ellipse(7, 8.5f + bob, 5, 3.3f, body);
    c.ellipse(6.5f, 7.3f + bob, 3.5f, 1.6f, light);
    // Spines along the back.
    for (int i = 0; i < 3; ++i) {
        const float x = 3.5f + 2.5f * float(i);
        c.polygon({{x - 1.2f, 6.5f + bob}, {x + 1.2f, 6.0f + bob}, {x - 0.4f, 3.2f + bob}}, dark);
    }
    // Head thrust forward, a yellow eye and a pale jaw.
    c.disc(11.8f, 5.6f + bob, 2.8f, body);
    c.disc(11.2f, 4.8f + bob, 1.4f, light);
    c.set(12, int(5 + bob), hex(0xfff23a));
    c.set(13, int(5 + bob), hex(0xff6a1a));
    c.rect(12, int(7 + bob), 3, 1, claw);
    // A clawed arm reaching ahead.
    c.line(9.5f, 9.5f + bob, 13, 10.5f + bob, 1.3f, body);
    c.set(14, int(10 + bob), claw);
    c.set(14, int(11 + bob), claw);
    c.outline(kOutline);
    c.bevel(0.15f, 0.2f);
    return c;
}

// 24x24. stride 0: the front leg forward; 1: the back leg forward.
PixelCanvas brute(int stride) {
    PixelCanvas c(24, 24);
    const Rgba plate = hex(0x8d6fd6), light = hex(0xcbb8ff), dark = hex(0x4a3684), stone = hex(0x9a9184),
               stoneDark = hex(0x5e574f), eye = hex(0xffa21e);
    const int front = stride == 0 ? 0 : 1, back = 1 - front;
    c.rect(6, 17 + back, 5, 5 - back, dark);
    c.rect(13, 17 + front, 5, 5 - front, dark);
    c.rect(5, 21, 7, 2, stoneDark);
    c.rect(12, 21, 7, 2, stoneDark);
    // The hunched body, its belly plate and shoulder armour.
    c.ellipse(11.5f, 12.5f, 9, 7, plate);
    c.ellipse(12.5f, 15, 5.5f, 3.5f, dark);
    c.disc(8, 8.5f, 4.2f, light);
    c.disc(8, 8.5f, 2.6f, plate);
    for (int i = 0; i < 3; ++i) {
        const float x = 4.5f + 3.0f * float(i);
        c.polygon({{x - 1.5f, 7.0f - float(i) * 0.5f}, {x + 1.5f, 6.0f - float(i) * 0.5f}, {x - 0.8f, 2.0f}},
                  stone);
    }
    // A small head sunk between the shoulders, eyes aglow.
    c.disc(17.5f, 7.5f, 3.3f, plate);
    c.set(18, 7, eye);
    c.set(19, 7, eye);
    c.set(20, 7, hex(0xfff0b0));
    // Stone fists, the front one raised.
    c.disc(20.5f, 13.5f + float(front), 3.2f, stone);
    c.disc(20.0f, 12.8f + float(front), 1.4f, hex(0xc7bfb2));
    c.disc(3.5f, 15.5f + float(back), 2.6f, stoneDark);
    c.outline(kOutline);
    c.bevel(0.15f, 0.25f);
    c.grain(0.05f, 911);
    return c;
}

// 16x16. stride 0: legs apart; 1: legs together. Tall and narrow, so it
// reads apart from the walker's long low back at a glance.
PixelCanvas shooter(int stride) {
    PixelCanvas c(16, 16);
    const Rgba shell = hex(0xf0a23a), light = hex(0xffd68a), dark = hex(0x9a5a14), sack = hex(0x7dfcff),
               eye = hex(0xff3a5a);
    if (stride == 0) {
        c.line(7, 11, 4.5f, 15, 1.3f, dark);
        c.line(9, 11, 11.5f, 15, 1.3f, dark);
    } else {
        c.line(7.2f, 11, 6.8f, 15, 1.3f, dark);
        c.line(8.8f, 11, 9.2f, 15, 1.3f, dark);
    }
    // The glowing ammunition sack behind, the upright shell before it.
    c.disc(4.6f, 7.0f, 2.8f, sack);
    c.disc(4.2f, 6.4f, 1.2f, hex(0xe8ffff));
    c.ellipse(8.3f, 7.5f - float(stride) * 0.5f, 3.6f, 4.6f, shell);
    c.ellipse(7.6f, 6.0f - float(stride) * 0.5f, 2.0f, 2.4f, light);
    // A single wide eye slit facing ahead.
    c.rect(9, 5 - stride / 2, 3, 1, eye);
    c.set(11, 5, hex(0xffe0e6));
    c.outline(kOutline);
    c.bevel(0.15f, 0.2f);
    return c;
}

// 16x16. beat 0: wings up; 1: wings down. It has no legs: its shadow lies
// far below it.
PixelCanvas flyer(int beat) {
    PixelCanvas c(16, 16);
    const Rgba skin = hex(0xd94bd0), light = hex(0xffa6f6), dark = hex(0x6e1e6e), eye = hex(0xfff23a);
    if (beat == 0) {
        c.polygon({{7, 8}, {1, 2}, {2.5f, 6}, {0.5f, 7}, {5, 10}}, dark);
        c.polygon({{9, 8}, {15, 2}, {13.5f, 6}, {15.5f, 7}, {11, 10}}, dark);
    } else {
        c.polygon({{7, 8}, {0.5f, 12}, {3, 12.5f}, {2, 14}, {6, 11}}, dark);
        c.polygon({{9, 8}, {15.5f, 12}, {13, 12.5f}, {14, 14}, {10, 11}}, dark);
    }
    c.disc(8, 8.5f, 3.8f, skin);
    c.disc(7.3f, 7.5f, 1.7f, light);
    // One great eye looking ahead, a fang below.
    c.disc(9.6f, 8.2f, 1.6f, eye);
    c.set(10, 8, kOutline);
    c.set(8, 12, hex(0xf4eede));
    c.outline(kOutline);
    c.bevel(0.15f, 0.2f);
    return c;
}

// 4x9, pointing up (local +y), pivot at its foot: the barrel a weapon mount turns.
PixelCanvas barrel() {
    PixelCanvas c(4, 9);
    c.rect(1, 0, 2, 7, hex(0x55585f));
    c.rect(1, 0, 1, 7, hex(0x8a8e96));
    c.rect(0, 6, 4, 3, hex(0x33363c));
    c.set(1, 0, hex(0xff6a8a));
    c.set(2, 0, hex(0xff6a8a));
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

using Rows = std::vector<std::string>;

const std::vector<PaletteEntry> kEnemy = {
    {'o', hex(0x1a0509)}, {'R', hex(0xff8a78)}, {'r', hex(0xe0383a)},
    {'d', hex(0x8e1622)}, {'D', hex(0x5a0c16)}, {'w', hex(0xfff3b0)},
    {'e', hex(0xffb800)}, {'T', hex(0xf2e6dc)}, {'l', hex(0xa3202c)},
};

const Rows kEnemyBody = {
    "......oooo......", "....ooRRrroo....", "...oRRrrrrrrooo.", "..oRrrrrrrwweeo.",
    "..orrrrrrrweeeo.", "..orrrrrrrrrrro.", ".oorrrrrrrrTrTo.", ".odrrrrrrrdoooo.",
    ".oddrrrrrddDo...", "..oDddddddDDo...", "...oooooooooo...",
};
const Rows kEnemyLegsA = {"...l.l..l.l.....", "..l..l.l..l....."};
const Rows kEnemyLegsB = {"....l.l..l.l....", "....l..l..l.l..."};

PixelCanvas enemy(const Rows& legs, int squash) {
    PixelCanvas c(16, 16);
    Rows body = kEnemyBody;
    paste(c, fromRows(legs, kEnemy, 16), 0, 14);
    paste(c, fromRows(body, kEnemy, 16), 0, 3 + squash);
    return c;
}

const Rows kFlyerUp = {
    "o..............o", "oo............oo", "ordo...oo...odro", ".ordo.orro.odro.", ".orrdorweroddro.",
    "..orrrrrerrrro..", "...orrrrrrrro...", "....oorrTroo....", "......oooo......",
};
const Rows kFlyerMid = {
    "................", "................", "oo.....oo.....oo", "oddoo.orro.ooddo", ".orrddrwerddrro.",
    "..oorrrrerrroo..", "....orrrrrro....", "....oorrTroo....", "......oooo......",
};
const Rows kFlyerDown = {
    "................", "................", ".......oo.......", "......orro......", "...ooorwerooo...",
    ".oodrrrrerrrdoo.", "oddrrrrrrrrrrddo", "oro.oorrTroo.oro", "oo....oooo....oo",
};

} // namespace

void paintEnemies(SpriteSink& out) {
    for (int f = 0; f < 2; ++f) {
        add(out, "walker_walk_" + std::to_string(f), walker(f));
        add(out, "brute_walk_" + std::to_string(f), brute(f));
    }
    add(out, "walker_hit", hitFlash(walker(0)));
    add(out, "brute_hit", hitFlash(brute(0)));
    for (int f = 0; f < 2; ++f) {
        add(out, "shooter_walk_" + std::to_string(f), shooter(f));
        add(out, "flyer_walk_" + std::to_string(f), flyer(f));
    }
    add(out, "shooter_hit", hitFlash(shooter(0)));
    add(out, "flyer_hit", hitFlash(flyer(0)));
    add(out, "enemy_barrel", barrel(), {0.5f, 0.1f});
    for (int f = 0; f < 2; ++f)
        add(out, "zapper_walk_" + std::to_string(f), zapper(f));
    add(out, "zapper_hit", hitFlash(zapper(0)));
    add(out, "zapper_emitter", emitter(), {0.5f, 0.1f});
    for (int f = 0; f < 2; ++f)
        add(out, "rocketeer_walk_" + std::to_string(f), rocketeer(f));
    add(out, "rocketeer_hit", hitFlash(rocketeer(0)));
    add(out, "rocket_pod", rocketPod(), {0.5f, 0.1f});
    for (int f = 0; f < 2; ++f)
        add(out, "shocker_walk_" + std::to_string(f), shocker(f));
    add(out, "shocker_hit", hitFlash(shocker(0)));
    add(out, "shocker_mortar", mortar(), {0.5f, 0.1f});

    add(out, "enemy_idle_0", enemy(kEnemyLegsA, 0));
    add(out, "enemy_idle_1", enemy(kEnemyLegsA, 1));
    add(out, "enemy_walk_0", enemy(kEnemyLegsA, 0));
    add(out, "enemy_walk_1", enemy(kEnemyLegsB, 1));
    add(out, "enemy_walk_2", enemy(kEnemyLegsA, 0));
    add(out, "enemy_walk_3", enemy(kEnemyLegsB, -1));

    add(out, "enemy_flyer_0", fromRows(kFlyerUp, kEnemy, 16));
    add(out, "enemy_flyer_1", fromRows(kFlyerMid, kEnemy, 16));
    add(out, "enemy_flyer_2", fromRows(kFlyerDown, kEnemy, 16));
}

} // namespace Tolvex::art
