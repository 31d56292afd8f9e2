#pragma once
// One row of the surface table: the surface's cells (the owner's very list), the
// tile map it is drawn on and its tile.
#include <boost/describe.hpp>

#include "level/CellList.h"
#include "platform/Handle.h"
#include "platform/Tile.h"
#include "platform/TileMap.h"

namespace Tolvex {

struct surfaceMainData {
    CellList _positions;
    tvx::Ref<tvx::TileMap> _tileMap;
    tvx::TileRef _tile = nullptr;
};
BOOST_DESCRIBE_STRUCT(surfaceMainData, (), (_positions, _tileMap, _tile))

} // namespace Tolvex
