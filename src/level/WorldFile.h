#pragma once
// World settings written as a file of their own, for trying them without a scene
// (the designer tool): a JSON object of WorldProperties fields by name, in the
// scene files' notation. A tile left out is the game's default ("floor", "wall",
// "burned"; "moss" for an extra surface). Settings a method cannot do without
// must be given, and numbers must lie in the settings form's ranges.
#include <string>
#include <string_view>
#include <vector>

#include "level/WorldProperties.h"

namespace Tolvex {

// Reads `text` (named `file` in messages) into `world`. False with one line per
// problem, each naming the file and the field: "worlds/cave.json:
// extraSurface[0].filled: 9 is outside 1 to 8".
bool readWorldFile(std::string_view text, const std::string& file, WorldProperties& world,
                   std::vector<std::string>& problems);

} // namespace Tolvex
