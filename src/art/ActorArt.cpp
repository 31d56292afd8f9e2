// Characters, 16x16 pixel art facing right. The player is the brightest thing
// on screen (teal armour, a round helmet with a dark visor and a yellow
// headlamp: a cave explorer); enemies are red with glowing eyes so they read
// as danger even when small.
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "platform/paint/Palette.h"

namespace Tolvex::art {

using namespace tvx::paint;

namespace {

using Rows = std::vector<std::string>;

// Letters are case-sensitive keys. 'h' on the helmet and 'a' at the body's right side hold the
// same teal under separate letters, so either can be recoloured alone.
const std::vector<PaletteEntry> kPlayer = {
    {'o', hex(0x0e141d)}, {'H', hex(0xb4fff1)}, {'h', hex(0x3fd6bf)}, {'d', hex(0x2ba396)},
    {'v', hex(0xffc83a)}, {'V', hex(0xfff6cf)}, {'S', hex(0xe9f4f2)}, {'s', hex(0xbcd3d4)},
    {'k', hex(0x7d97a3)}, {'p', hex(0x4b5c73)}, {'P', hex(0x5d7088)}, {'a', hex(0x3fd6bf)},
    {'b', hex(0x1b2a38)}, {'l', hex(0x2f6f86)}, {'L', hex(0x214f63)}, {'B', hex(0x3b4b62)},
    {'g', hex(0x2f6f94)}, {'G', hex(0x8fe3f5)},
};

// Head and body, rows 0..12; the legs come below.
const Rows kPlayerTop = {
    "................", "......ooooo.....", ".....oHHhhhoo...", "....oHhhhhhhvo..", "....ohhhhoGgVo..",
    "....ohhhhogggo..", "....odhhhhooo...", ".....oddddddo...", "...oooSsssssoo..", "..oPpoSsssssaao.",
    "..oppoSsssskaao.", "..opposssskkoo..", "...ooobbbbboo...",
};

const Rows kLegsStand = {
    "....olloollo....",
    "....oBBooBBo....",
    "....oooooooo....",
};
// Stride A and stride B share one outline; only the darker 'L' swaps sides, which tells one leg
// from the other as they alternate.
const Rows kLegsStrideA = {
    "...olLo..ollo...",
    "..oBBo....oBBo..",
    "..oooo....oooo..",
};
const Rows kLegsStrideHalfA = {
    "....oLlo.ollo...",
    "...oBBo..oBBo...",
    "...oooo..oooo...",
};
// The legs overlap here, so one drawing serves both halves of the walk.
const Rows kLegsCross = {
    ".....olLlo......",
    ".....oBBBo......",
    ".....ooooo......",
};
const Rows kLegsStrideB = {
    "...ollo..oLlo...",
    "..oBBo....oBBo..",
    "..oooo....oooo..",
};
const Rows kLegsStrideHalfB = {
    "....ollo.oLlo...",
    "...oBBo..oBBo...",
    "...oooo..oooo...",
};

// Builds a 16x16 frame from three leg rows at y 13 to 15 and the thirteen body rows above. A
// positive bob lowers the body while the feet stay planted.
PixelCanvas player(const Rows& legs, int bob, bool blink) {
    Rows top = kPlayerTop;
    if (blink) { // the visor's glint slides across
        // The pale 'V' pixel moves from column 12 of row 4 to column 11 of row 5. Both edits go to
        // the local copy, so later frames still start from the plain visor.
        top[4][12] = 'g';
        top[5][11] = 'V';
    }
    PixelCanvas c(16, 16);
    paste(c, fromRows(legs, kPlayer, 16), 0, 13);
    // Pasted after the legs because with bob 1 the body fills rows 1 to 13 and its last row must
    // cover the top leg row.
    paste(c, fromRows(top, kPlayer, 16), 0, bob);
    return c;
}

// Shared by the walking enemy and the flyer, so a change here recolours both.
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

// The legs keep rows 14 and 15 while the eleven body rows start at 3 + squash: 0 gives rows 3 to
// 13, 1 sinks the body over the upper leg row, -1 lifts it to rows 2 to 12.
PixelCanvas enemy(const Rows& legs, int squash) {
    PixelCanvas c(16, 16);
    Rows body = kEnemyBody;
    paste(c, fromRows(legs, kEnemy, 16), 0, 14);
    paste(c, fromRows(body, kEnemy, 16), 0, 3 + squash);
    return c;
}

// All three flyer frames are nine rows high with the body in the same place, so only the wings
// move. The blank rows atop the other two hold that alignment; trimming them would make the body
// jump.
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

void paintActors(SpriteSink& out) {
    add(out, "player_idle_0", player(kLegsStand, 0, false));
    add(out, "player_idle_1", player(kLegsStand, 0, false));
    add(out, "player_idle_2", player(kLegsStand, 1, false));
    add(out, "player_idle_3", player(kLegsStand, 1, true));
    const Rows* walk[6] = {&kLegsStrideA, &kLegsStrideHalfA, &kLegsCross,
                           &kLegsStrideB, &kLegsStrideHalfB, &kLegsCross};
    // The body drops one pixel on the two full strides, frames 0 and 3, and rides high on the
    // rest.
    const int bob[6] = {1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        add(out, "player_walk_" + std::to_string(i), player(*walk[i], bob[i], false));

    add(out, "enemy_idle_0", enemy(kEnemyLegsA, 0));
    add(out, "enemy_idle_1", enemy(kEnemyLegsA, 1));
    add(out, "enemy_walk_0", enemy(kEnemyLegsA, 0));
    add(out, "enemy_walk_1", enemy(kEnemyLegsB, 1));
    add(out, "enemy_walk_2", enemy(kEnemyLegsA, 0));
    // Same legs as frame 1, but the body is up instead of down, so the four-frame cycle doesn't
    // simply repeat after two.
    add(out, "enemy_walk_3", enemy(kEnemyLegsB, -1));

    add(out, "enemy_flyer_0", fromRows(kFlyerUp, kEnemy, 16));
    add(out, "enemy_flyer_1", fromRows(kFlyerMid, kEnemy, 16));
    add(out, "enemy_flyer_2", fromRows(kFlyerDown, kEnemy, 16));
}

} // namespace Tolvex::art
