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
    // 1280 x 720 until a window says otherwise; headless runs keep that.
    static int width();
    static int height();
    static glm::vec2 size() { return {float(width()), float(height())}; }
    // The window calls this when it opens and whenever it is resized.
    static void setSize(int width, int height);
};

} // namespace tvx
