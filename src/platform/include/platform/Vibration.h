#pragma once
// Short vibrations of whatever the player holds:
//
//   tvx::vibrate(0.6f, 90); // strength 0 to 1, milliseconds
//
// Each open game controller rumbles (SDL_GameControllerRumble); with no
// controller open, the system's haptic device does where there is one (on
// Android the phone's vibrator, SDL_HapticRumblePlay; the app needs the
// vibrate permission). A call does not wait and does not queue: the newest
// replaces what still runs. Without a window (headless) nothing shakes, but
// every call is counted, so a test can see what was asked.
namespace tvx {

// Strength is clamped to 0..1 and the time to 0..10000 ms; nothing or no
// time asks nothing and is not counted.
void vibrate(float strength, int milliseconds);
// Vibrations asked since the process started (or the last reset).
int vibrationsAsked();
// Forgets the count (tests).
void resetVibrations();

} // namespace tvx
