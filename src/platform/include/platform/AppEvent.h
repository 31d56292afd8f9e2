#pragma once
// The app's life cycle as the engine hears it: the system sends the app to
// the background and back, the window loses and regains the focus, the
// graphics device is lost and its textures with it.
//
// The engine answers each one itself first, then hands it to the game (set
// from GameHooks::appEvent by the front end):
//   background, focusLost    the sound pauses, the preferences and the stored
//                            settings are written (the usual atomic write)
//   foreground, focusGained  the sound plays on; whatever the game paused
//                            stays paused until the player resumes it
//   deviceReset              the window's textures (sprite atlas, tile chunks,
//                            text lines) are destroyed and made again
// SDL's events arrive through the window (SDL_APP_WILLENTERBACKGROUND,
// SDL_APP_DIDENTERFOREGROUND, the window's focus, SDL_RENDER_DEVICE_RESET and
// SDL_RENDER_TARGETS_RESET); replay scripts name them {"frame": F, "app":
// "background"}. While a replay or a bot plays (Input::ignoreDevices), the
// window's focus and background events are dropped as its keys are, so a run
// under a virtual display plays as a headless one; a real device reset is
// always answered, as it changes no game state.
#include <functional>
#include <optional>
#include <string_view>

namespace tvx {

enum class AppEvent { Background, Foreground, FocusLost, FocusGained, DeviceReset };

// "background", "foreground", "focusLost", "focusGained", "deviceReset".
std::string_view appEventName(AppEvent e);
std::optional<AppEvent> appEventFromName(std::string_view name);
// The names above, quoted and comma-separated, for messages.
const char* appEventNameList();

namespace appEvents {

// The game's part (null: none). Runs after the engine's own answer.
void setGameHandler(std::function<void(AppEvent)> handler);
// A scripted or test event: always obeyed.
void deliver(AppEvent e);
// One of SDL's: dropped while the devices are ignored (see above).
void deliverFromSystem(AppEvent e);

} // namespace appEvents

} // namespace tvx
