#pragma once
// What the game hands the platform's front end: its component types, its art,
// its command-line extras and the values its state dump shows.
#include <memory>

#include "app/GameOptions.h"
#include "platform/App.h"

namespace Tolvex {

// Every game component type, by the name scene files use. Safe to call twice.
void registerGameComponents();
// The hooks for runGame. Its flags start from `preset` (tests and benchmarks
// set them there, as the command line would).
tvx::GameHooks gameHooks(const GameOptions& preset = {});

class AutoPlayer;
// The player that --autoplay starts (empty without it); the state dump reads it.
std::unique_ptr<AutoPlayer>& autoPlayer();

} // namespace Tolvex
