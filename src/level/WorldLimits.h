#pragma once
// The accepted range of each number in the world settings. World files (the
// designer tool) and scenes (the game) are both checked against this one table,
// so a level one accepts the other builds; a value outside it is a typing slip
// that would hang the build or take all memory.
#include <span>
#include <string>
#include <vector>

#include "level/WorldProperties.h"

namespace Tolvex {

struct SettingRange {
    const char* field; // member name in WorldProperties, advancedSurface or objToSpawn
    double lo;
    double hi;
};

// The largest levels built start up in a second or two within a few hundred
// megabytes (docs/benchmarks.md has what a cell costs). Cells in a level's box:
// the cellular map's width times height, and the random walk's wall box, which
// the walk checks as it grows.
inline constexpr long long kMaxLevelCells = 2048LL * 2048;
// The random walk's floor cells; with the usual even chances such a walk spans
// a wall box of 5 to 7 cells per floor cell.
inline constexpr int kMaxTileAmount = 500000;
// Steps of the random walk. Even chances need about 6 per floor cell at the
// largest tileAmount; a walk left two opposite directions comes back endlessly
// (its cells grow with the square root of its steps) and stops here.
inline constexpr long long kMaxWalkSteps = 32LL * kMaxTileAmount;

// WorldProperties, when the cellular method (_new) builds the level.
inline constexpr SettingRange kCellularRanges[] = {
    {"wallChance", 0, 100}, {"filled", 1, 8}, {"empty", 1, 8}, {"repeatCount", 1, 100}};
// WorldProperties, when the random walk (_old) builds the level.
inline constexpr SettingRange kRandomWalkRanges[] = {{"tileAmount", 0, double(kMaxTileAmount)},
                                                     {"chanceUp", 0, 1},
                                                     {"chanceRight", 0, 1},
                                                     {"chanceDown", 0, 1},
                                                     {"ExtraWallsX", 0, 500},
                                                     {"ExtraWallsY", 0, 500}};
// Each entry of extraSurface.
inline constexpr SettingRange kExtraSurfaceRanges[] = {
    {"wallChance", 0, 100}, {"filled", 1, 8}, {"empty", 1, 8}, {"repeatCount", 1, 100}};
// Each entry of spawner: a batch and the number of batches (the ranges the
// level designers' form offers), and the clear area around a placed tile
// (half-extent in cells, each side).
inline constexpr SettingRange kSpawnerRanges[] = {{"amountOfObjectsToSpawn", 0, 100},
                                                  {"amountOfObjectsToRespawn", 0, 100},
                                                  {"timesToRepeat", 0, 100},
                                                  {"tileSize", 0, 64}};

// A bound as the files write it: "100", "0.5".
std::string rangeNumber(double v);

// Every setting of `world` outside its range, one line each, e.g.
// "extraSurface[0].filled: 9 is outside 1 to 8", and a tileMapSize of more than
// kMaxLevelCells. `generated`: the level is built from the settings (not stored
// with the scene), so the method's settings and the extra surfaces count too.
std::vector<std::string> rangeProblems(const WorldProperties& world, bool generated);

} // namespace Tolvex
