#pragma once
// A finished sprite as a painter hands it to the sprite catalogue
// (platform/Sprites.h): its name, its pixels and how it is placed.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/paint/PixelCanvas.h"

namespace tvx::paint {

struct PaintedSprite {
    std::string name;
    PixelCanvas canvas;
    glm::vec2 pivot{0.5f, 0.5f}; // fraction of the size from the bottom-left corner
    glm::ivec4 border{0};        // nine-slice insets in pixels: left, bottom, right, top
    bool smooth = false;         // sampled with linear filtering (glows), else nearest
};

// Where a painter puts its sprites, in the order it paints them.
using SpriteSink = std::vector<PaintedSprite>;

// Appends a sharp (nearest-filtered) sprite.
void add(SpriteSink& out, std::string name, PixelCanvas c, glm::vec2 pivot = {0.5f, 0.5f},
         glm::ivec4 border = {0, 0, 0, 0});
// Appends a sprite sampled with linear filtering, for soft shapes drawn scaled up.
void addSmooth(SpriteSink& out, std::string name, PixelCanvas c);

} // namespace tvx::paint
