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

// The edges of the screen the system keeps for itself (a notch, rounded
// corners, the gesture bar), in pixels from each side. Widgets a player
// taps or reads stay inside.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Insets&) const = default;
};

struct Screen {
    // The display's output size (1280 x 720 when headless or closed).
    static int width();
    static int height();
    static glm::vec2 size() { return {float(width()), float(height())}; }
    // Makes widgets and pointer scaling act as on a screen of this size, while
    // the display and the cameras keep the real one: layout tests and tools.
    static void overrideSize(int width, int height);
    static void clearOverride();

    // The screen's pixel density in dots per inch, when known: 0 on a desktop
    // window (sizes then stay as the layout makes them).
    static float dpi();
    static void setDpi(float dpi);
    // Millimetres across `pixels` at dpi(); 0 while dpi() is unknown.
    static float millimetres(float pixels);

    // The insets of the safe area (all 0 unless set).
    static Insets safeArea();
    static void setSafeArea(const Insets& insets);
};

} // namespace tvx
