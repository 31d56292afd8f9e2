#pragma once
// One extra surface: a patchy layer grown by its own cellular automaton on the
// cells of an existing surface (moss on the ground, crystals on the walls).
// A value record: changes are written back into its list slot; its cell list is
// shared with the surface table's row.
#include <string>

#include <boost/describe.hpp>

#include "level/CellList.h"
#include "platform/Handle.h"
#include "platform/Tile.h"
#include "platform/TileMap.h"

namespace Tolvex {

struct advancedSurface {
    std::string SurfaceName; // designers' label
    bool enableSurface = false;
    int TargetSurfaceIndex = 0;  // surface-table row this surface grows on
    std::string _tileMapName;    // scene object whose tile map receives the tiles
    tvx::Ref<tvx::TileMap> _Map; // resolved from _tileMapName when empty
    tvx::TileRef _Tile = nullptr;
    CellList _tempIntMap; // resulting cells (working list)
    int wallChance = 0;   // percent of target cells that start as members
    int filled = 0;       // a free cell joins with more than this many member neighbours
    int empty = 0;        // a member stays with at least this many member neighbours
    int repeatCount = 0;
};
BOOST_DESCRIBE_STRUCT(advancedSurface, (),
                      (SurfaceName, enableSurface, TargetSurfaceIndex, _tileMapName, _Map, _Tile, _tempIntMap,
                       wallChance, filled, empty, repeatCount))

} // namespace Tolvex
