#pragma once
// Tiles are assets: a name, the sprite drawn for it, a tint and whether it
// blocks (wall tiles give the walls map's collider its cells). Tiles live for the
// whole process, so a plain pointer to one never dangles.
#include <cstdint>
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
    // Given by Tiles::define: what a tile map stores per cell (two bytes where a
    // pointer takes eight; a map holds millions of cells). 0 stands for no tile.
    uint16_t number = 0;
};

using TileRef = const Tile*;

class Tiles {
  public:
    // Adds or replaces a tile by name; returns the stored tile.
    static TileRef define(Tile tile);
    static TileRef find(std::string_view name);
    static std::vector<TileRef> all();
    // The tile stored as `number` in a map; null for 0 and for numbers never given.
    static TileRef byNumber(uint16_t number);
    // The number of `tile`, giving one to a tile that was not defined here; 0 for null.
    static uint16_t numberOf(TileRef tile);
};

} // namespace tvx
