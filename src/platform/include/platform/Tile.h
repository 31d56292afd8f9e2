#pragma once
// Tiles are assets: a name, the sprite drawn for it, a tint and whether it
// blocks (wall tiles give the walls map's collider its cells). Tiles live for the
// whole process, so a plain pointer to one never dangles.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace tvx {

struct Tile {
    std::string name;
    std::string sprite;          // sprite name in the atlas
    glm::vec4 color{1, 1, 1, 1}; // multiplies the sprite
    bool solid = false;          // takes part in a tile-map collider
};

using TileRef = const Tile*;

class Tiles {
  public:
    // Adds or replaces a tile by name; returns the stored tile.
    static TileRef define(Tile tile);
    static TileRef find(std::string_view name);
    static std::vector<TileRef> all();
};

} // namespace tvx
