#pragma once
// The sprite catalogue. Every image is painted by code into one atlas; this is
// what is known about each one without a window (sizes are in pixels, and art
// is one pixel per world unit).
//
// The game hands over its art as painters (functions that paint a family of
// sprites with the kit in platform/paint/) at start-up. Nothing is painted
// until a sprite is first asked for; a painter added after that is painted on
// the next question, and an open window shows its sprites from the next frame.
// When two sprites share a name the first one painted is kept.
//
// The engine paints three sprites of its own, first: "white" (a plain square
// that lines and filled rectangles are drawn with), "glow" (the fall-off point
// lights are drawn with) and "particle_soft" (a particle system's default).
// A Slider draws "ui_bar_bg" and "ui_bar_fill", which the game paints.
//
// Families: a name with numbered members ("rock" for "rock_0".."rock_3")
// names a family; tile maps pick a member per cell, so a map of one tile still
// shows variation.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/paint/PaintedSprite.h"

namespace tvx {

struct SpriteInfo {
    std::string name;
    glm::ivec2 size{0};          // pixels = world units at scale 1
    glm::vec2 pivot{0.5f, 0.5f}; // fraction of size from the bottom-left corner
    glm::ivec4 border{0};        // nine-slice insets in pixels: left, bottom, right, top
};

// Paints sprites into the sink, always the same for the same build.
using SpritePainter = void (*)(paint::SpriteSink& out);

class Sprites {
  public:
    // Adds a painter; its sprites follow those of the painters added before it.
    // Adding the same painter again does nothing.
    static void addPainter(SpritePainter painter);

    static const SpriteInfo* find(std::string_view name);
    static bool exists(std::string_view name) { return find(name) != nullptr; }
    static std::vector<std::string> names();
    // Members of a family in number order; empty when `name` is not a family.
    static std::span<const std::string> family(std::string_view name);
    // The member drawn for a cell (stable per cell); `name` itself when not a family.
    static const std::string& variantFor(std::string_view name, int x, int y);
    // Pixels of a sprite, RGBA8 (R in the lowest byte), rows top to bottom.
    static std::span<const uint32_t> pixels(std::string_view name);
};

} // namespace tvx
