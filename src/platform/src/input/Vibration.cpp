#include "platform/Vibration.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "input/SdlInput.h"
#include "platform/Display.h"
#include "platform/Log.h"

namespace tvx {

namespace {

constexpr int kLongest = 10000; // ms

int gAsked = 0;

// The system's haptic device, opened on first use and kept: null when there
// is none or it cannot rumble.
SDL_Haptic* systemHaptic() {
    static SDL_Haptic* device = [] {
        SDL_Haptic* h = nullptr;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() < 1) return h;
        h = SDL_HapticOpen(0);
        if (h && (SDL_HapticRumbleSupported(h) != SDL_TRUE || SDL_HapticRumbleInit(h) != 0)) {
            log::info(std::string("Vibration: the haptic device cannot rumble (") + SDL_GetError() + ")");
            SDL_HapticClose(h);
            h = nullptr;
        }
        return h;
    }();
    return device;
}

} // namespace

void vibrate(float strength, int milliseconds) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    milliseconds = std::clamp(milliseconds, 0, kLongest);
    if (!(strength > 0) || milliseconds == 0) return;
    ++gAsked;
    const Display* display = Display::current();
    if (!display || !display->isOpen() || display->headless()) return;
    // A controller in the hand rumbles; the phone's own vibrator only when
    // there is none, so one vibration is felt once.
    if (input::rumbleControllers(strength, Uint32(milliseconds)) > 0) return;
    if (SDL_Haptic* h = systemHaptic()) SDL_HapticRumblePlay(h, strength, Uint32(milliseconds));
}

int vibrationsAsked() {
    return gAsked;
}

void resetVibrations() {
    gAsked = 0;
}

} // namespace tvx
