// Extra surfaces: patchy layers grown by their own cellular automaton on the
// cells of an earlier surface. Their cells leave the target's list, so the
// player placement and the spawners no longer use them; the target's tiles stay.
#include <vector>

#include "level/LevelGeneration.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace Tolvex {

void LevelGeneration::StartExtraSurfaceSimulation() {
    for (advancedSurface& s : advanceSurfacesSettings()) {
        if (s._tileMapName.empty() || !object().scene()) continue;
        if (tvx::Object* named = object().scene()->find(s._tileMapName, true))
            if (tvx::TileMap* m = named->getComponent<tvx::TileMap>()) s._Map = m;
    }
    if (advanceSurfacesSettings().empty()) return;

    LoadParameters();
    ClearSurfaces();

    for (const advancedSurface& s : advanceSurfacesSettings()) {
        if (!s.enableSurface) continue;
        FillIntList();
        StartExampleSimulation(s.repeatCount, s._Map, s._Tile, s._tempIntMap, s);
    }

    SetSurfacesTiles();
}

void LevelGeneration::ClearSurfaces() {
    LoadParameters();
    for (advancedSurface& s : advanceSurfacesSettings())
        if (s.enableSurface && s._Map) s._Map->clearAllTiles();
    for (advancedSurface& s : advanceSurfacesSettings())
        s._tempIntMap = CellList();
}

void LevelGeneration::StartExampleSimulation(int repeatNumber, tvx::Ref<tvx::TileMap> exMap, tvx::TileRef,
                                             CellList exIntMap, const advancedSurface& _surface) {
    if (exMap) exMap->clearAllTiles();

    const int row = _surface.TargetSurfaceIndex;
    const CellList target =
        row >= 0 && row < int(surfacesData.size()) ? surfacesData[size_t(row)]._positions : CellList();

    SurfaceWorkMap m = SurfaceWorkMap::over(target);
    InitializeCustomPositions(m, _surface);
    for (int i = 0; i < repeatNumber; ++i)
        m = GenerateCustomTilePosition(m, _surface);

    // Appending may grow the target itself when a surface names its own row;
    // walk a fixed count so that case ends like the others.
    const std::vector<int>& ids = m.layout->keys.entryIds();
    const std::vector<tvx::Cell>& keys = m.layout->keys.distinct();
    for (size_t i = 0; i < ids.size(); ++i)
        if (m.values[size_t(ids[i])] == 1) exIntMap.push_back(keys[size_t(ids[i])]);
}

void LevelGeneration::InitializeCustomPositions(SurfaceWorkMap& _map, const advancedSurface& _surface) {
    if (!_map.layout) return;
    for (int id : _map.layout->keys.entryIds())
        _map.values[size_t(id)] = tvx::Random::range(1, 101) < _surface.wallChance ? 1 : 0;
}

SurfaceWorkMap LevelGeneration::GenerateCustomTilePosition(const SurfaceWorkMap& oldMap,
                                                           const advancedSurface& _surface) {
    SurfaceWorkMap next;
    next.layout = oldMap.layout;
    next.values.assign(oldMap.values.size(), 0);
    if (!oldMap.layout) return next;
    std::vector<int> sums;
    oldMap.layout->neighbourSums(oldMap.values, sums);
    for (size_t k = 0; k < oldMap.values.size(); ++k) {
        const int n = sums[k];
        const int self = oldMap.values[k];
        if (self == 1)
            next.values[k] = n >= _surface.empty ? 1 : 0;
        else if (self == 0)
            next.values[k] = n > _surface.filled ? 1 : 0;
    }
    return next;
}

namespace {

// The plain rule, for the one case the indexed walk cannot mirror: a surface
// whose cells and target are the same list.
void carveInPlace(CellList& cells, CellList& target, tvx::TileMap* map, tvx::TileRef tile) {
    size_t i = 0;
    while (i < cells.size()) {
        const tvx::Cell c = cells[i];
        if (target.contains(c)) {
            if (map) map->setTile(c, tile);
            target.remove(c);
            ++i;
        } else {
            cells.cells().erase(cells.begin() + std::ptrdiff_t(i));
        }
    }
}

} // namespace

void LevelGeneration::SetSurfacesTiles() {
    for (advancedSurface& s : advanceSurfacesSettings()) {
        if (!s.enableSurface) continue;
        const int row = s.TargetSurfaceIndex;
        CellList target =
            row >= 0 && row < int(surfacesData.size()) ? surfacesData[size_t(row)]._positions : CellList();
        CellList cells = s._tempIntMap;
        if (cells.sameList(target)) {
            carveInPlace(cells, target, s._Map.get(), s._Tile);
            continue;
        }

        // A cell stays when the target still holds it; each stay takes the first
        // remaining occurrence out of the target.
        const CellIndex index(target.cells());
        std::vector<int> remaining(index.distinctCount(), 0);
        for (int id : index.entryIds())
            ++remaining[size_t(id)];
        std::vector<int> taken(index.distinctCount(), 0);

        std::vector<tvx::Cell>& list = cells.cells();
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            const int id = index.find(list[i]);
            if (id == CellIndex::npos || remaining[size_t(id)] == 0) continue;
            --remaining[size_t(id)];
            ++taken[size_t(id)];
            list[kept++] = list[i];
        }
        list.resize(kept);

        std::vector<tvx::Cell>& targetList = target.cells();
        size_t keptTarget = 0;
        for (size_t i = 0; i < targetList.size(); ++i) {
            const int id = index.entryIds()[i];
            if (taken[size_t(id)] > 0) {
                --taken[size_t(id)];
                continue;
            }
            targetList[keptTarget++] = targetList[i];
        }
        targetList.resize(keptTarget);

        if (s._Map && !list.empty()) {
            const std::vector<tvx::TileRef> tiles(list.size(), s._Tile);
            s._Map->setTiles(list, tiles);
        }
    }
}

} // namespace Tolvex
