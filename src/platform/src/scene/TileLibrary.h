#pragma once
// The tile definitions of the asset folder, read the first time a scene names a
// tile that is not defined yet.
#include <string>
#include <vector>

namespace tvx::tiles {

inline constexpr const char* kLibraryFile = "tiles.json";

// Reads tiles.json once per asset root. A missing file is fine (no tiles); a
// broken one gives its messages once and false.
bool ensureLibrary(std::vector<std::string>& errors);

} // namespace tvx::tiles
