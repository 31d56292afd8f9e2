// The enemies that walk, facing right, each kind with its own outline so it
// reads at a glance against both the dark cave floor and the tunnels' ground:
// the walker is a lean, hunched acid-green stalker with a spiked back, the
// brute a wide violet hulk twice its bulk with stone fists, the shooter an
// upright amber gunner on stilt legs with a glowing sack on its back, the flyer
// a magenta bat-winged eye. Each has two walk (or wing) frames and a white
// silhouette for the hit flash; the shooter's and flyer's barrel turns apart.
#include <string>

#include "art/GameArt.h"
#include "platform/paint/Noise.h"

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
}

} // namespace Tolvex::art
