// Breakable props: the wooden crate, the pale flash a bullet's hit gives it and
// the frames of it bursting into planks. The broken frames share the crate's
// palette, so the debris reads as the crate that stood there.
#include <cmath>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "platform/paint/Palette.h"

namespace Tolvex::art {

using namespace tvx::paint;

namespace {

const std::vector<std::string> kCrate = {
    "oooooooooooooo", "oWWWWWWWWWWWwo", "oWwoooooooowwo", "oWoWwwwwwwWowo", "oWowWwwwwWwowo",
    "oWowwWwwWwwowo", "oWowwwWWwwwowo", "oWowwwWWwwwowo", "oWowwWwwWwwowo", "oWowWwwwwWwowo",
    "oWoWwwwwwwWowo", "oWwoooooooowwo", "owwwwwwwwwwwdo", "oooooooooooooo",
};

const Rgba kOutline = hex(0x24140a), kLight = hex(0xc48a4e), kWood = hex(0x9a6634), kDark = hex(0x6a4220);

PixelCanvas crate() {
    return fromRows(kCrate, {{'o', kOutline}, {'W', kLight}, {'w', kWood}, {'d', kDark}});
}

// The same boards bleached toward white: the hit shows on the crate's own shape.
PixelCanvas crateHit() {
    return fromRows(kCrate,
                    {{'o', hex(0x7a5a40)}, {'W', hex(0xfff6e4)}, {'w', hex(0xf2dcb8)}, {'d', hex(0xd8b88e)}});
}

// One plank: a board with a dark edge and a lit top.
void plank(PixelCanvas& c, float cx, float cy, float angle, float length, float alpha) {
    const float dx = std::cos(angle) * length * 0.5f, dy = std::sin(angle) * length * 0.5f;
    c.line(cx - dx, cy - dy, cx + dx, cy + dy, 2.6f, withAlpha(kOutline, alpha));
    c.line(cx - dx, cy - dy, cx + dx, cy + dy, 1.5f, withAlpha(kWood, alpha));
    c.line(cx - dx * 0.8f, cy - dy * 0.8f - 0.4f, cx + dx * 0.8f, cy + dy * 0.8f - 0.4f, 0.6f,
           withAlpha(kLight, alpha));
}

// Frame 0 is the crate split along its cross; later frames throw its six
// planks outward, turning, and fade them.
PixelCanvas crateBroken(int frame) {
    PixelCanvas c(28, 28);
    const float t = frame / 3.0f; // 0..1
    const float spread = 1.0f + t * 8.0f, alpha = 1.0f - t * 0.7f;
    struct Board {
        float x, y, angle, length;
    };
    // Where each board sits in the whole crate (centre 14, 14) and its side.
    const Board boards[] = {{14, 8, 0.0f, 12},     {14, 20, 0.0f, 12},  {8, 14, 1.5708f, 12},
                            {20, 14, 1.5708f, 12}, {11, 11, 0.785f, 9}, {17, 17, 0.785f, 9}};
    for (int i = 0; i < 6; ++i) {
        const Board& b = boards[i];
        const float ox = b.x - 14, oy = b.y - 14;
        const float len = std::hypot(ox, oy);
        const float ux = len > 0 ? ox / len : 0, uy = len > 0 ? oy / len : 0;
        const float turn = t * (i % 2 ? 1.2f : -0.9f);
        plank(c, b.x + ux * spread, b.y + uy * spread, b.angle + turn, b.length - t * 2, alpha);
    }
    // Dust where the crate stood, settling.
    if (frame < 3)
        c.ellipse(14, 14, 5 + frame * 2, 4 + frame * 1.5f, withAlpha(hex(0xd8c2a0), 0.35f - frame * 0.1f));
    return c;
}

// A small flying splinter for the particles of a break.
PixelCanvas splinter() {
    PixelCanvas c(6, 3);
    c.rect(0, 1, 6, 1, kWood);
    c.rect(1, 0, 4, 1, kLight);
    c.rect(0, 2, 5, 1, kDark);
    return c;
}

} // namespace

void paintProps(SpriteSink& out) {
    add(out, "crate", crate());
    add(out, "crate_hit", crateHit());
    for (int f = 0; f < 4; ++f)
        add(out, "crate_broken_" + std::to_string(f), crateBroken(f));
    add(out, "splinter", splinter());
}

} // namespace Tolvex::art
