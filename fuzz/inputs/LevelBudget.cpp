/*
 * Judges from a level's settings alone, before anything is built, whether building it is cheap
 * enough. Cells, smoothing passes over those cells and spawned objects are estimated in turn, and
 * the first estimate over its limit refuses the level. The scene check puts each generator it
 * finds through the same test, so one oversized level refuses the whole scene.
 */
#include "inputs/LevelBudget.h"

#include <algorithm>
#include <vector>

#include "level/LevelGeneration.h"

namespace tvxfuzz {

namespace {

// A few milliseconds of building each: the game's own levels fit with room to spare.
constexpr long long kMaxCells = 256 * 256;
constexpr long long kMaxCellPasses = 4'000'000; // cells times smoothing passes, over every surface
constexpr long long kMaxWalk = 20'000;
constexpr long long kMaxExtraWalls = 64;
constexpr long long kMaxSpawns = 2'000;

// A negative count is taken as no work, so it cannot offset a large one in a sum.
long long atLeastZero(long long v) {
    return std::max(0LL, v);
}

} // namespace

bool fitsBuildBudget(const Tolvex::WorldProperties& w) {
    long long cells = 0;
    if (w.worldGenerationType == Tolvex::_new) {
        cells = atLeastZero(w.tileMapSize.x) * atLeastZero(w.tileMapSize.y);
        if (cells > kMaxCells) return false;
    } else {
        if (w.tileAmount > kMaxWalk || w.ExtraWallsX > kMaxExtraWalls || w.ExtraWallsY > kMaxExtraWalls)
            return false;
        // The walk's cells and the walls around them, roughly.
        cells = atLeastZero(w.tileAmount) * 4;
    }
    long long passes = atLeastZero(w.repeatCount);
    for (const Tolvex::advancedSurface& s : w.extraSurface)
        passes += atLeastZero(s.repeatCount);
    if (cells * passes > kMaxCellPasses) return false;
    long long spawns = 0;
    for (const Tolvex::objToSpawn& o : w.spawner) {
        spawns += atLeastZero(o.amountOfObjectsToSpawn);
        // Repeats above 1000 count as 1000: 2 objects respawned that often make 2,000 and still
        // fit, 3 make 3,000 and do not.
        spawns += atLeastZero(o.amountOfObjectsToRespawn) * atLeastZero(std::min(o.timesToRepeat, 1000));
        if (spawns > kMaxSpawns) return false;
    }
    return true;
}

bool levelsFitBuildBudget(const tvx::Scene& scene) {
    std::vector<Tolvex::LevelGeneration*> generators;
    scene.findComponents(generators, true);
    return std::all_of(generators.begin(), generators.end(),
                       [](const Tolvex::LevelGeneration* g) { return fitsBuildBudget(g->MapProperties); });
}

} // namespace tvxfuzz
