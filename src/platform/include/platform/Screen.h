#pragma once
// The screen the game draws to, in pixels.
//
// Screen points everywhere in the engine (pointer positions, user-interface
// rectangles, camera conversions) are pixels with the origin at the bottom-left
// corner and y pointing up, so they read the same way as world positions.
// Devices and replay files that count from the top-left are turned around on
// the way in.
#include <glm/glm.hpp>

namespace tvx {

struct Screen {
    // The display's output size (1280 x 720 when headless or closed).
    static int width();
    static int height();
    static glm::vec2 size() { return {float(width()), float(height())}; }
    // Makes widgets and pointer scaling act as on a screen of this size, while
    // the display and the cameras keep the real one: layout tests and tools.
    static void overrideSize(int width, int height);
    static void clearOverride();
};

} // namespace tvx
