#pragma once
// The window's event pump hands every SDL event here; keyboard, mouse, touch
// and controller events become queued input for the next frame, the rest are
// ignored. Only the platform's window code calls this.
union SDL_Event;

namespace tvx::input {

void handleSdlEvent(const SDL_Event& event);
// Game controllers open right now.
int connectedControllers();
// Rumbles every open controller that can, both motors at `strength` (0 to 1),
// for `milliseconds`; returns how many took it (platform/Vibration.h).
int rumbleControllers(float strength, unsigned milliseconds);

} // namespace tvx::input
