#pragma once
// What the device itself says of its screen: its pixel density and the edges
// its system keeps (a notch, rounded corners, the gesture bar). A phone
// answers; a desktop window says nothing, so the command line's values (or
// none) stand and every size stays as the layout makes it.
#include <optional>

#include "platform/Screen.h"

namespace tvx {

struct DeviceScreen {
    // Dots per inch along the screen's height, as the device reports them
    // (Android: SDL_GetDisplayDPI); 0 when it does not say (the desktop).
    static float dpi();
    // The insets of the window's safe area (Android: the activity's window
    // insets, read through JNI); none when it does not say (the desktop).
    static std::optional<Insets> safeArea();
    // Hands what the device says to Screen where nothing has set it yet (a
    // density of 0, no insets): the front end calls it once the window is open.
    static void apply();
};

} // namespace tvx
