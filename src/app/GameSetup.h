#pragma once
// What the game hands the platform's front end: its component types, its art,
// its command-line extras and the values its state dump shows.
#include "platform/App.h"

namespace Tolvex {

// Every game component type, by the name scene files use. Safe to call twice.
void registerGameComponents();
tvx::GameHooks gameHooks();

} // namespace Tolvex
