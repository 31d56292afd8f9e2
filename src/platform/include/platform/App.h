#pragma once
// The game's front end: reads the command line, sets up the stored settings,
// the seed, the log and the display, starts a scene and runs the frame loop
// until the window closes, the game quits or --frames runs out. The window is
// one front end of the same loop; --headless runs it without one.
#include <functional>

#include "platform/AppEvent.h"
#include "platform/CommandLine.h"

namespace tvx {

struct GameHooks {
    // The game's own flags: read by the same parser, listed in the same --help.
    GameFlags flags;
    // Registers every game component type with the scene files.
    std::function<void()> registerComponents;
    // Hands the game's sprite painters to the catalogue and defines its tiles.
    std::function<void()> registerArt;
    // Runs after settings and seed are set, before the first scene loads; the
    // game acts on its own flags here (e.g. one that stands for a stored key).
    std::function<void(const CommandLine&)> configure;
    // Asked once after configure: true when the game's own player feeds the
    // input this run. Then `autoplay` runs once before every frame, after the
    // window's events are pumped: it looks at the state the last frame left and
    // queues input (Input::feed*), which the frame applies as it applies a
    // person's; the window's own device events are ignored meanwhile.
    std::function<bool()> playsItself;
    std::function<void()> autoplay;
    // The game's part in the app's life cycle (platform/AppEvent.h), after the
    // engine has paused the sound, written the files or rebuilt the textures:
    // a game scene opens its pause here when the app leaves the foreground.
    std::function<void(AppEvent)> appEvent;
    // The game's values for the dump (dump::provide, dump::section).
    std::function<void()> provideDumpValues;
    // Asked once after configure, with --scene's number: the scene to start in
    // (a flag of the game's that opens somewhere of its own). Unset keeps --scene.
    std::function<int(int)> firstScene;
};

// Returns the process exit code: 0 after a normal run, 2 for a bad command
// line, 1 when the platform could not start (no window, no scenes).
int runGame(int argc, char** argv, const GameHooks& hooks);

} // namespace tvx
