// Generation method `_new`: a random wall fill smoothed by a cellular automaton
// over the eight surrounding cells. Cells outside the map count as walls, so the
// level closes itself off at its edges.
#include <algorithm>
#include <vector>

#include "level/LevelGeneration.h"
#include "platform/Random.h"

namespace Tolvex {

void LevelGeneration::StartSimulation(int repeatNumber) {
    if (wallsMap) wallsMap->clearAllTiles();
    if (groundMap) groundMap->clearAllTiles();

    mapWidth = _newGenProperties.tileMapSize.x;
    mapHeight = _newGenProperties.tileMapSize.y;
    if (mapWidth < 0 || mapHeight < 0) return; // refused by CheckSettings; callers that skip it get nothing

    // A map left from a build of another size cannot be smoothed at this size.
    if (map && (map->width != mapWidth || map->height != mapHeight)) map.reset();
    if (!map) {
        map.emplace(mapWidth, mapHeight);
        InitializePositions(*map, true, advancedSurface{});
    }

    for (int i = 0; i < repeatNumber; ++i)
        map = GenerateTilePosition(*map, true, advancedSurface{});

    // Index [x, y] is drawn at (w/2 - x, h/2 - y): index 0 is the right column and
    // the top row, so the level lies around cell (0, 0).
    std::vector<tvx::Cell>& walls = wallTiles.cells();
    std::vector<tvx::Cell>& created = CreatedTiles.cells();
    // Fresh lists (every build starts with them) can take the ground cells
    // straight away: taking the walls out of a list of every cell leaves the
    // same list. Sized exactly, they hold no spare room.
    const bool fresh = walls.empty() && created.empty();
    const size_t cellCount = size_t(mapWidth) * size_t(mapHeight);
    const size_t wallCount = size_t(std::count(map->values.begin(), map->values.end(), 1));
    walls.reserve(walls.size() + wallCount);
    created.reserve(created.size() + (fresh ? cellCount - wallCount : cellCount));
    const size_t firstWall = walls.size();
    for (int x = 0; x < mapWidth; ++x) {
        for (int y = 0; y < mapHeight; ++y) {
            const tvx::Cell c{mapWidth / 2 - x, mapHeight / 2 - y, 0};
            const bool wall = map->at(x, y) == 1;
            if (wall) walls.push_back(c);
            if (!wall || !fresh) created.push_back(c);
        }
    }
    // One bulk paint leaves the map exactly as painting the cells one by one
    // would, and lets the map's collider and renderer rebuild once.
    if (wallsMap && walls.size() > firstWall) {
        const std::vector<tvx::TileRef> tiles(walls.size() - firstWall, walTile);
        wallsMap->setTiles(std::span<const tvx::Cell>(walls).subspan(firstWall), tiles);
    }

    if (fresh)
        PaintGround();
    else
        SetGroundTiles();

    CreateWallValues();
    FindMinMaxValues();
}

void LevelGeneration::InitializePositions(IntArray2D& _map, bool isMain, const advancedSurface& _surface) {
    const int chance = isMain ? _newGenProperties.wallChance : _surface.wallChance;
    for (int x = 0; x < _map.width; ++x)
        for (int y = 0; y < _map.height; ++y)
            _map.at(x, y) = tvx::Random::range(1, 101) < chance ? 1 : 0;
}

IntArray2D LevelGeneration::GenerateTilePosition(const IntArray2D& oldMap, bool isMainSimulation,
                                                 const advancedSurface& _surface) {
    const int empty = isMainSimulation ? _newGenProperties.empty : _surface.empty;
    const int filled = isMainSimulation ? _newGenProperties.filled : _surface.filled;
    const int w = oldMap.width, h = oldMap.height;
    IntArray2D next(w, h);
    if (w == 0 || h == 0) return next;

    // A copy with a one-cell border of walls turns every neighbour read into a
    // plain array read; the border is what "outside counts as wall" means.
    const int pw = w + 2, ph = h + 2;
    std::vector<int> padded(size_t(pw) * size_t(ph), 1);
    for (int x = 0; x < w; ++x) {
        const int* src = &oldMap.values[size_t(x) * size_t(h)];
        std::copy(src, src + h, &padded[size_t(x + 1) * size_t(ph) + 1]);
    }

    for (int x = 0; x < w; ++x) {
        const int* left = &padded[size_t(x) * size_t(ph)];
        const int* mid = left + ph;
        const int* right = mid + ph;
        int* out = &next.values[size_t(x) * size_t(h)];
        for (int y = 0; y < h; ++y) {
            const int py = y + 1;
            const int n = left[py - 1] + left[py] + left[py + 1] + mid[py - 1] + mid[py + 1] + right[py - 1] +
                          right[py] + right[py + 1];
            const int self = mid[py];
            if (self == 1)
                out[y] = n >= empty ? 1 : 0;
            else if (self == 0)
                out[y] = n > filled ? 1 : 0;
        }
    }
    return next;
}

void LevelGeneration::SetGroundTiles() {
    // Take each wall cell out of the ground list once (its first remaining
    // occurrence), as removing them one by one in wall order would.
    std::vector<tvx::Cell>& ground = CreatedTiles.cells();
    if (!wallTiles.empty() && !ground.empty()) {
        const CellIndex walls(wallTiles.cells());
        std::vector<int> toRemove(walls.distinctCount(), 0);
        for (int id : walls.entryIds())
            ++toRemove[size_t(id)];
        size_t kept = 0;
        for (size_t i = 0; i < ground.size(); ++i) {
            const int id = walls.find(ground[i]);
            if (id != CellIndex::npos && toRemove[size_t(id)] > 0) {
                --toRemove[size_t(id)];
                continue;
            }
            ground[kept++] = ground[i];
        }
        ground.resize(kept);
    }
    PaintGround();
}

void LevelGeneration::PaintGround() {
    const std::vector<tvx::Cell>& ground = CreatedTiles.cells();
    if (groundMap && !ground.empty()) {
        const std::vector<tvx::TileRef> tiles(ground.size(), groundTile);
        groundMap->setTiles(ground, tiles);
    }
}

} // namespace Tolvex
