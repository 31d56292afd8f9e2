#pragma once
// The sprite catalogue. Every image the game shows is painted by code at
// start-up into one atlas; this is what is known about each one without a
// window (sizes are in pixels, and the game's art is one pixel per world unit).
//
// Families: a name with numbered members ("floor" for "floor_0".."floor_3")
// names a family; tile maps pick a member per cell, so a map of one tile still
// shows variation.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace tvx {

struct SpriteInfo {
    std::string name;
    glm::ivec2 size{0};          // pixels = world units at scale 1
    glm::vec2 pivot{0.5f, 0.5f}; // fraction of size from the bottom-left corner
    glm::ivec4 border{0};        // nine-slice insets in pixels: left, bottom, right, top
};

class Sprites {
  public:
    static const SpriteInfo* find(std::string_view name);
    static bool exists(std::string_view name) { return find(name) != nullptr; }
    static std::vector<std::string> names();
    // Members of a family in number order; empty when `name` is not a family.
    static std::span<const std::string> family(std::string_view name);
    // The member drawn for a cell (stable per cell); `name` itself when not a family.
    static const std::string& variantFor(std::string_view name, int x, int y);
    // Pixels of a sprite, RGBA8 (R in the lowest byte), rows top to bottom.
    static std::span<const uint32_t> pixels(std::string_view name);

    // Defines the game's tiles ("floor", "wall", "burned", "moss", "crystal", ...)
    // with Tiles::define. Safe to call more than once.
    static void defineTiles();
};

} // namespace tvx
