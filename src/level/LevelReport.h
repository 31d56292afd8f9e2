#pragma once
// What the designer tool shows of a built level: the lists and bounds as JSON,
// and a picture with a colour per surface.
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace Tolvex {

class LevelGeneration;

// wallTiles, CreatedTiles, surfaces (every row's cells, in row order), the bounds,
// xAmount / yAmount, lowestPos / heighestPos and the number of wall-health entries.
nlohmann::json levelReport(const LevelGeneration& gen);

struct LevelPicture {
    int width = 0;
    int height = 0;
    int pixelsPerCell = 1;
    std::vector<uint32_t> rgba; // rows top to bottom, R in the lowest byte
};

// Each cell of each surface row as a square of its row's colour, later rows over
// earlier ones, on black; +y points up. Squares shrink so that no side exceeds
// maxSide pixels (one pixel per cell at the least).
LevelPicture drawLevel(const LevelGeneration& gen, int maxSide = 2048);

// The colour of surface row `row` (0 walls, 1 ground, then the extra surfaces).
uint32_t surfaceColour(int row);

} // namespace Tolvex
