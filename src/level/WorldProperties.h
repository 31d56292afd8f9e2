#pragma once
// The world settings a level is built from, and the designer assets that group
// them. Everything comes from scene data; the generator does not clamp values.
#include <vector>

#include <boost/describe.hpp>

#include "level/AdvancedSurface.h"
#include "level/LevelEnums.h"
#include "level/ObjToSpawn.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Tile.h"
#include "platform/TileMap.h"

namespace Tolvex {

struct WorldProperties {
    int surfaceIndexToSpawnPlayer = 0; // surface-table row the player starts on (1 = ground)
    genType worldGenerationType = _old;
    tvx::TileRef groundTile = nullptr;
    tvx::TileRef wallTile = nullptr;
    tvx::TileRef burnedGroundTile = nullptr;    // painted where a wall breaks; may be none
    int wallChance = 0;                         // cellular: initial wall chance, percent (0-100)
    int filled = 0;                             // cellular: floor-to-wall threshold (1-8)
    int empty = 0;                              // cellular: wall-stays threshold (1-8)
    int repeatCount = 0;                        // cellular: smoothing passes (1-100)
    tvx::Cell tileMapSize{0, 0, 0};             // cellular: width (x), height (y) in cells
    float wallsHealth = 0;                      // starting health of every wall cell
    std::vector<tvx::Ref<tvx::Object>> Enemies; // kept for designers, not consulted
    int enemyAmount = 0;                        // kept for designers, not consulted
    int tileAmount = 0;                         // random walk: distinct floor cells
    int tileSize = 0;                           // not consulted: the walker's step is 1
    int maxPersuitingEnemies = 0;               // not consulted (the game manager has its own)
    int maxActiveEnemies = 0;                   // not consulted (likewise)
    float chanceUp = 0;                         // random walk: cumulative direction thresholds
    float chanceRight = 0;
    float chanceDown = 0;
    int ExtraWallsX = 0; // random walk: extra wall columns (even)
    int ExtraWallsY = 0; // random walk: extra wall rows (even)
    std::vector<advancedSurface> extraSurface;
    std::vector<objToSpawn> spawner;
};
BOOST_DESCRIBE_STRUCT(WorldProperties, (),
                      (surfaceIndexToSpawnPlayer, worldGenerationType, groundTile, wallTile, burnedGroundTile,
                       wallChance, filled, empty, repeatCount, tileMapSize, wallsHealth, Enemies, enemyAmount,
                       tileAmount, tileSize, maxPersuitingEnemies, maxActiveEnemies, chanceUp, chanceRight,
                       chanceDown, ExtraWallsX, ExtraWallsY, extraSurface, spawner))

// Designer assets grouping world settings; nothing at play time reads them.
struct World {
    WorldProperties properties;
};
BOOST_DESCRIBE_STRUCT(World, (), (properties))

struct Worlds {
    std::vector<World> worlds;
};
BOOST_DESCRIBE_STRUCT(Worlds, (), (worlds))

} // namespace Tolvex
