#pragma once
// Working copies of the world settings for each generation method, refreshed by
// every settings load.
#include <boost/describe.hpp>

#include "level/CellList.h"

namespace Tolvex {

// Random walk.
struct oldGenProperties {
    int TileAmount = 0; // distinct floor cells to carve; grows by one per revisit during a walk
    float chanceUp = 0, chanceRight = 0, chanceDown = 0; // cumulative direction thresholds
    int ExtraWallsX = 0, ExtraWallsY = 0;                // extra wall columns / rows of the box
};
BOOST_DESCRIBE_STRUCT(oldGenProperties, (),
                      (TileAmount, chanceUp, chanceRight, chanceDown, ExtraWallsX, ExtraWallsY))

// Cellular automaton.
struct newGenProperties {
    int wallChance = 0; // percent
    int filled = 0;     // a floor cell becomes wall with more than this many wall neighbours
    int empty = 0;      // a wall stays wall with at least this many wall neighbours
    int repeatCount = 0;
    Cell tileMapSize{0, 0, 0}; // width (x) and height (y) in cells
};
BOOST_DESCRIBE_STRUCT(newGenProperties, (), (wallChance, filled, empty, repeatCount, tileMapSize))

} // namespace Tolvex
