// The player, 16x16 pixel art facing right: the brightest thing on screen
// (teal armour, a round helmet with a dark visor and a yellow headlamp: a cave
// explorer).
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "platform/paint/Palette.h"

namespace Tolvex::art {

using namespace tvx::paint;

namespace {

using Rows = std::vector<std::string>;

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

PixelCanvas player(const Rows& legs, int bob, bool blink) {
    Rows top = kPlayerTop;
    if (blink) { // the visor's glint slides across
        top[4][12] = 'g';
        top[5][11] = 'V';
    }
    PixelCanvas c(16, 16);
    paste(c, fromRows(legs, kPlayer, 16), 0, 13);
    paste(c, fromRows(top, kPlayer, 16), 0, bob);
    return c;
}

} // namespace

void paintPlayer(SpriteSink& out) {
    add(out, "player_idle_0", player(kLegsStand, 0, false));
    add(out, "player_idle_1", player(kLegsStand, 0, false));
    add(out, "player_idle_2", player(kLegsStand, 1, false));
    add(out, "player_idle_3", player(kLegsStand, 1, true));
    const Rows* walk[6] = {&kLegsStrideA, &kLegsStrideHalfA, &kLegsCross,
                           &kLegsStrideB, &kLegsStrideHalfB, &kLegsCross};
    const int bob[6] = {1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        add(out, "player_walk_" + std::to_string(i), player(*walk[i], bob[i], false));
    add(out, "player_hit", hitFlash(player(kLegsStand, 0, false)));
}

} // namespace Tolvex::art
