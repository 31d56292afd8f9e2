#include "player/ViewScale.h"

#include <algorithm>

namespace Tolvex {

float viewScale(float dpi, float screenPixelsHigh) {
    if (!(dpi > 0.0f) || !(screenPixelsHigh > 0.0f)) return 1.0f;
    const float screenMillimetres = screenPixelsHigh / dpi * 25.4f;
    // A view k times the scene's shows the player 1/k times larger.
    return std::min(1.0f, kPlayerShareOfView * screenMillimetres / kPlayerMillimetres);
}

} // namespace Tolvex
