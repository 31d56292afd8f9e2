// Generation method `_old`: a walker carves floor cells from (0, 0) in four
// directions picked by cumulative chances until the requested number of distinct
// cells exists; the floor's box, widened by the extra walls, becomes wall
// wherever it is not floor. The walker's cursor is the generator's own object.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "level/LevelGeneration.h"
#include "level/WorldLimits.h"
#include "platform/Random.h"

namespace Tolvex {

int LevelGeneration::directionOf(float ranDir) const {
    if (ranDir < _oldGenProperties.chanceUp) return 0;
    if (ranDir < _oldGenProperties.chanceRight) return 1;
    if (ranDir < _oldGenProperties.chanceDown) return 2;
    return 3;
}

glm::vec3 LevelGeneration::stepCursor(glm::vec3 cursor, int dir, int tileSize) {
    const float s = float(tileSize);
    switch (dir) {
    case 0:
        return {cursor.x, cursor.y + s, 0};
    case 1:
        return {cursor.x + s, cursor.y, 0};
    case 2:
        return {cursor.x, cursor.y - s, 0};
    case 3:
        return {cursor.x - s, cursor.y, 0};
    default:
        return cursor;
    }
}

bool LevelGeneration::recordCell(glm::vec3 cursor, CellHashMap& visited) {
    const tvx::Cell c{int(cursor.x), int(cursor.y), int(cursor.z)};
    if (visited.insert(c).second) {
        CreatedTiles.push_back(c);
        return true;
    }
    ++_oldGenProperties.TileAmount; // a revisit makes the walk one step longer
    return false;
}

void LevelGeneration::GenerateLevel() {
    if (_oldGenProperties.TileAmount <= 0) return;

    // The floor list stands for itself in the membership test; the map mirrors it.
    CellHashMap visited;
    visited.reserve(CreatedTiles.size() + size_t(_oldGenProperties.TileAmount));
    for (const tvx::Cell& c : CreatedTiles)
        visited.insert(c);

    // The wall box follows the floor's extremes (as CreateWallValues finds
    // them); a walk whose box or number of steps outgrows the limits stops
    // there and builds nothing, before the box takes the memory.
    int lowX = minX, highX = maxX, lowY = minY, highY = maxY;
    auto widen = [&](tvx::Cell c) {
        const bool wider = c.x < lowX || c.x > highX || c.y < lowY || c.y > highY;
        lowX = std::min(lowX, c.x), highX = std::max(highX, c.x);
        lowY = std::min(lowY, c.y), highY = std::max(highY, c.y);
        return wider;
    };
    auto boxCells = [&]() {
        const int64_t step = TileSize != 0 ? TileSize : 1;
        const int64_t w = (int64_t(highX) - lowX) / step + _oldGenProperties.ExtraWallsX;
        const int64_t h = (int64_t(highY) - lowY) / step + _oldGenProperties.ExtraWallsY;
        return w > 0 && h > 0 ? w * h : 0;
    };
    for (const tvx::Cell& c : CreatedTiles)
        widen(c);

    glm::vec3 cursor = object().position();
    for (int i = 0; i < _oldGenProperties.TileAmount; ++i) {
        if (i >= kMaxWalkSteps) {
            refuse("MapProperties.tileAmount: the walk took " + std::to_string(kMaxWalkSteps) +
                   " steps and carved " + std::to_string(CreatedTiles.size()) + " of " +
                   std::to_string(MapProperties.tileAmount) +
                   " cells (it keeps coming back: give the chances more than two directions)");
            CreatedTiles.clear();
            return;
        }
        const float r = tvx::Random::value();
        if (recordCell(cursor, visited) && widen(CreatedTiles.cells().back()) &&
            boxCells() > kMaxLevelCells) {
            refuse("MapProperties.tileAmount: the walk's wall box grew past " +
                   std::to_string(kMaxLevelCells) + " cells after " + std::to_string(CreatedTiles.size()) +
                   " of " + std::to_string(MapProperties.tileAmount) +
                   " cells (give fewer cells, or chances that keep the walk together)");
            CreatedTiles.clear();
            return;
        }
        cursor = stepCursor(cursor, directionOf(r), TileSize);
        if (i == _oldGenProperties.TileAmount - 1) {
            object().setPosition(cursor);
            Finish();
        }
    }
    object().setPosition(cursor);
}

void LevelGeneration::CreateTile() {
    const glm::vec3 p = object().position();
    const tvx::Cell c{int(p.x), int(p.y), int(p.z)};
    if (CreatedTiles.contains(c))
        ++_oldGenProperties.TileAmount;
    else
        CreatedTiles.push_back(c);
}

void LevelGeneration::CallMoveGen(float ranDir) {
    MoveGen(directionOf(ranDir));
}

void LevelGeneration::MoveGen(int dir) {
    if (dir < 0 || dir > 3) return;
    object().setPosition(stepCursor(object().position(), dir, TileSize));
}

void LevelGeneration::Finish() {
    CreateWallValues();
    CreateWalls();
    FillTileMaps();
    FindMinMaxValues();
}

void LevelGeneration::CreateWalls() {
    const int offsetX = (TileSize * _oldGenProperties.ExtraWallsX) / 2;
    const int offsetY = (TileSize * _oldGenProperties.ExtraWallsY) / 2;
    std::vector<tvx::Cell>& walls = wallTiles.cells();
    if (xAmount > 0 && yAmount > 0 && TileSize <= 0) {
        // A degenerate spacing repeats box cells; only a look-up answers for those.
        const CellIndex floor(CreatedTiles.cells());
        for (int i = 0; i < xAmount; ++i)
            for (int j = 0; j < yAmount; ++j) {
                const tvx::Cell c{minX + i * TileSize - offsetX, minY + j * TileSize - offsetY, 0};
                if (!floor.contains(c)) walls.push_back(c);
            }
    } else if (xAmount > 0 && yAmount > 0) {
        // The floor marked on the box itself: one byte a box cell, where an
        // index of the floor would hash a scattered walk cell by cell.
        const int64_t x0 = int64_t(minX) - offsetX, y0 = int64_t(minY) - offsetY;
        const int64_t step = TileSize;
        std::vector<uint8_t> floor(size_t(xAmount) * size_t(yAmount), 0);
        size_t floorInBox = 0;
        for (const tvx::Cell& c : CreatedTiles) {
            if (c.z != 0) continue;
            const int64_t dx = int64_t(c.x) - x0, dy = int64_t(c.y) - y0;
            if (dx < 0 || dy < 0 || dx % step || dy % step) continue;
            const int64_t i = dx / step, j = dy / step;
            if (i >= xAmount || j >= yAmount) continue;
            uint8_t& f = floor[size_t(i) * size_t(yAmount) + size_t(j)];
            floorInBox += f == 0;
            f = 1;
        }
        walls.reserve(walls.size() + floor.size() - floorInBox);
        for (int i = 0; i < xAmount; ++i) {
            for (int j = 0; j < yAmount; ++j) {
                if (floor[size_t(i) * size_t(yAmount) + size_t(j)]) continue;
                walls.push_back({minX + i * TileSize - offsetX, minY + j * TileSize - offsetY, 0});
            }
        }
    }
    if (parent) parent->setPosition({0, 0, 10});
}

void LevelGeneration::FillTileMaps() {
    wTiles.assign(wallTiles.size(), walTile);
    gTiles.assign(CreatedTiles.size(), groundTile);
    if (wallsMap) wallsMap->setTiles(wallTiles.cells(), wTiles);
    if (groundMap) groundMap->setTiles(CreatedTiles.cells(), gTiles);
}

} // namespace Tolvex
