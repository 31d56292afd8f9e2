#pragma once
// The game's front end: reads the command line, sets up the stored settings,
// the seed, the log and the display, starts a scene and runs the frame loop
// until the window closes, the game quits or --frames runs out. The window is
// one front end of the same loop; --headless runs it without one.
#include <functional>

#include "platform/CommandLine.h"

namespace tvx {

struct GameHooks {
    // Registers every game component type with the scene files.
    std::function<void()> registerComponents;
    // Hands the game's sprite painters to the catalogue and defines its tiles.
    std::function<void()> registerArt;
    // Runs after settings and seed are set, before the first scene loads
    // (e.g. --mobile acting as the stored touch-controls key).
    std::function<void(const CommandLine&)> configure;
    // With --autoplay: runs once before every frame, after the window's events
    // are pumped. The game's own player looks at the state the last frame left
    // and queues input (Input::feed*), which the frame applies as it applies a
    // person's; the window's own device events are ignored meanwhile.
    std::function<void()> autoplay;
    // The game's static slots for the dump (score, touch mode, ...).
    std::function<void()> provideDumpValues;
};

// Returns the process exit code: 0 after a normal run, 2 for a bad command
// line, 1 when the platform could not start (no window, no scenes).
int runGame(int argc, char** argv, const GameHooks& hooks);

} // namespace tvx
