// What being hurt puts on the screen: the glow along each edge that a hit
// lights, white so its image's colour gives it its red, and fading from the
// edge inward so it tints the view's rim and never hides its middle.
#include <string>

#include "art/GameArt.h"
#include "platform/paint/Palette.h"

namespace Tolvex::art {

using namespace tvx::paint;

namespace {

constexpr int kSize = 64;

// `edge`: 0 left, 1 right, 2 top, 3 bottom; rows run from the top.
PixelCanvas edgeGlow(int edge) {
    PixelCanvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int from[4] = {x, kSize - 1 - x, y, kSize - 1 - y};
            const float t = float(from[edge]) / float(kSize - 1);
            const float a = (1.0f - t) * (1.0f - t);
            c.set(x, y, withAlpha(hex(0xffffff), a));
        }
    return c;
}

} // namespace

void paintHurt(SpriteSink& out) {
    const char* names[4] = {"hurt_edge_left", "hurt_edge_right", "hurt_edge_top", "hurt_edge_bottom"};
    for (int e = 0; e < 4; ++e)
        addSmooth(out, names[e], edgeGlow(e));
}

} // namespace Tolvex::art
