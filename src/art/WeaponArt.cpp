// What aiming looks like: the sight that the weapon mount glides onto its
// target. (The guns, bullets, shells and the muzzle flash are items, in
// ItemArt.cpp.) Added after every other family, so the atlas of the older art
// stays as it was.
#include "art/GameArt.h"

namespace Tolvex::art {

using namespace tvx::paint;

namespace {

// A broken ring with a centre dot, light with a dark rim so it reads on stone and on floor.
PixelCanvas crosshair() {
    const int S = 15;
    PixelCanvas c(S, S);
    const float m = S * 0.5f;
    const Rgba edge = withAlpha(hex(0x1a1410), 0.8f), light = hex(0xfff1c8);
    c.ring(m, m, 5.5f, 2.6f, edge);
    c.ring(m, m, 5.5f, 1.2f, light);
    // Gaps at the four compass points, and ticks pointing in.
    for (int i = 0; i < 3; ++i) {
        c.set(int(m) + i - 1, 0, {}), c.set(int(m) + i - 1, S - 1, {});
        c.set(0, int(m) + i - 1, {}), c.set(S - 1, int(m) + i - 1, {});
    }
    c.line(m, 1.0f, m, 4.0f, 1.0f, light);
    c.line(m, S - 1.0f, m, S - 4.0f, 1.0f, light);
    c.line(1.0f, m, 4.0f, m, 1.0f, light);
    c.line(S - 1.0f, m, S - 4.0f, m, 1.0f, light);
    c.disc(m, m, 1.0f, hex(0xff5a3a));
    return c;
}

} // namespace

void paintWeapons(SpriteSink& out) {
    add(out, "crosshair", crosshair());
}

} // namespace Tolvex::art
