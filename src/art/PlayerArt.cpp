// The player, 16x16 pixel art facing right, on a 24x24 canvas: a cave explorer
// in azure armour and a white suit, a round helmet with a dark visor and a
// yellow headlamp. Azure is the player's own colour: no enemy wears blue (the
// walker is green, the brute violet, the shooter amber, the flyer magenta, the
// zapper teal, the rocketeer and shocker rust), so the player is never taken
// for one of them. Round the figure's dark outline lies a soft dark halo, two
// pixels wide and fading out, that parts it from whatever it stands in: a
// shrine's bloom, an explosion, the flames, an enemy pressed against it. (The
// player draws over the lights and effects, in the "UI" sorting layer, so the
// halo and the figure are never washed out; see assets/prefabs/player/player.json.)
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "platform/paint/Palette.h"

namespace Tolvex::art {

using namespace tvx::paint;

namespace {

using Rows = std::vector<std::string>;

const std::vector<PaletteEntry> kPlayer = {
    {'o', hex(0x0a0d1c)}, {'H', hex(0xd8e8ff)}, {'h', hex(0x78b0ff)}, {'d', hex(0x3f74e0)},
    {'v', hex(0xffc83a)}, {'V', hex(0xfff6cf)}, {'S', hex(0xf6f8ff)}, {'s', hex(0xdbe5f7)},
    {'k', hex(0x9aaacb)}, {'p', hex(0x3d63c4)}, {'P', hex(0x5282e6)}, {'a', hex(0x78b0ff)},
    {'b', hex(0x1a2040)}, {'l', hex(0x4a6cc8)}, {'L', hex(0x3a58a8)}, {'B', hex(0x59607a)},
    {'g', hex(0x1a2c6a)}, {'G', hex(0xa8d4ff)},
};

// The canvas's margin round the 16x16 figure, room for the halo.
constexpr int kMargin = 4;
const Rgba kHalo = hex(0x04050c);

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

// Transparent pixels near the figure darken: 0.9 next to it, 0.75 a pixel
// further, a dark border whose edge is soft, so it reads as the figure's
// shadow on whatever is behind rather than as a second drawn line.
void halo(PixelCanvas& c) {
    const PixelCanvas figure = c;
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x) {
            if (figure.get(x, y).a > 0) continue;
            float nearest = 9;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (figure.get(x + dx, y + dy).a >= 128)
                        nearest = std::min(nearest, std::hypot(float(dx), float(dy)));
            if (nearest <= 1.5f)
                c.set(x, y, withAlpha(kHalo, 0.9f));
            else if (nearest <= 2.3f)
                c.set(x, y, withAlpha(kHalo, 0.75f));
        }
}

PixelCanvas player(const Rows& legs, int bob, bool blink) {
    Rows top = kPlayerTop;
    if (blink) { // the visor's glint slides across
        top[4][12] = 'g';
        top[5][11] = 'V';
    }
    PixelCanvas c(16 + 2 * kMargin, 16 + 2 * kMargin);
    paste(c, fromRows(legs, kPlayer, 16), kMargin, kMargin + 13);
    paste(c, fromRows(top, kPlayer, 16), kMargin, kMargin + bob);
    halo(c);
    return c;
}

// The flash lights the figure and leaves its dark halo as it is, so a hit
// reads as the player turning white, not as a white blot over its place.
tvx::paint::PixelCanvas figureFlash(const tvx::paint::PixelCanvas& c) {
    tvx::paint::PixelCanvas out = c;
    const tvx::paint::PixelCanvas lit = hitFlash(c);
    for (int y = 0; y < c.h(); ++y)
        for (int x = 0; x < c.w(); ++x)
            if (c.get(x, y).a >= 250) out.set(x, y, lit.get(x, y));
    return out;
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
    add(out, "player_hit", figureFlash(player(kLegsStand, 0, false)));
}

} // namespace Tolvex::art
