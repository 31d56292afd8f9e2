#pragma once
// The level generator of a game scene. On its first frame it builds the level on
// two tile maps sharing one grid (walls and ground), grows the extra surfaces,
// records the level's bounds, puts the player on a random cell of the chosen
// surface, switches the player and the camera holder on and starts the object
// spawners. During play it keeps the health of every wall cell (Destruct).
//
// Every later step addresses cells through the surface table `surfacesData`:
// row 0 walls, row 1 ground, then one row per enabled extra surface. Rows share
// their lists with the generator and the extra-surface records (CellList).
//
// The methods are split by concept over several files: LevelGeneration.cpp
// (settings, pipeline, surface table, bounds, player placement),
// CellularGenerator.cpp, RandomWalkGenerator.cpp, ExtraSurfaces.cpp,
// ObjectSpawner.cpp and WallHealth.cpp.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/describe.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "level/AdvancedSurface.h"
#include "level/CellIndex.h"
#include "level/CellList.h"
#include "level/CellTable.h"
#include "level/GenProperties.h"
#include "level/IntArray2D.h"
#include "level/LevelEnums.h"
#include "level/ObjToSpawn.h"
#include "level/SurfaceMainData.h"
#include "level/SurfaceWorkMap.h"
#include "level/WallHealthMap.h"
#include "level/WorldProperties.h"
#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Tile.h"
#include "platform/TileMap.h"

namespace Tolvex {

using CellHealthMap = WallHealthMap; // remaining health by wall cell

class LevelGeneration : public tvx::Component {
  public:
    LevelGeneration();

    // --- designer settings and stored level ------------------------------------
    WorldProperties MapProperties;
    bool canGenerateInEditMode = false; // the stored level is used as it is
    float wallsHealth = 0;
    CellHealthMap healthValues; // remaining health of each intact wall cell
    int TileSize = 0;           // walker step and wall-box spacing; always 1 after a load
    tvx::Ref<tvx::Grid> grid;
    tvx::Ref<tvx::TileMap> wallsMap;
    tvx::Ref<tvx::TileMap> groundMap;
    tvx::TileRef walTile = nullptr;
    tvx::TileRef groundTile = nullptr;
    tvx::TileRef burnedGroundTile = nullptr;
    genType generationType = _old; // the camera reads it too
    oldGenProperties _oldGenProperties;
    newGenProperties _newGenProperties;
    tvx::EventList onWallDestroy; // invoked once per broken wall cell, after it is cleared
    tvx::Ref<tvx::Object> parent; // "LevelParent", made by each build
    std::vector<tvx::Ref<tvx::Object>> Enemies;
    int enemyAmount = 0;
    CellList CreatedTiles;            // ground cells (surface row 1)
    CellList wallTiles;               // wall cells (surface row 0)
    std::vector<tvx::TileRef> wTiles; // random walk: bulk paint arrays
    std::vector<tvx::TileRef> gTiles;
    int mapWidth = 0;
    int mapHeight = 0;
    std::optional<IntArray2D> map; // cellular method: [x, y], 1 wall, 0 floor
    float minimumY = 0;            // world bounds of the ground cells' corners
    float maximumY = 0;
    float minimumX = 0;
    float maximumX = 0;
    int minY = 0, maxY = 0, minX = 0, maxX = 0; // bounds scan state
    int xAmount = 0;                            // random walk: wall-box size in cells
    int yAmount = 0;
    tvx::Ref<tvx::Object> Camera; // taken from the game manager at start
    tvx::Ref<tvx::Object> Player;
    bool enableObjectsSpawner = false;
    tvx::Ref<tvx::Object> spawnedObjects; // "Spawned Objects"
    tvx::Cell heighestPos{0, 0, 0};
    tvx::Cell lowestPos{0, 0, 0};
    CellList spawnedTilesPositions; // anchors of every tile placed by tile spawners
    std::vector<surfaceMainData> surfacesData;

    // The world's spawner and extra-surface lists, used in place (LoadParameters
    // writes resolved tile maps back into them).
    std::vector<objToSpawn>& ObjectsSpawner() { return MapProperties.spawner; }
    std::vector<advancedSurface>& advanceSurfacesSettings() { return MapProperties.extraSurface; }

    // --- pipeline, settings, surface table, bounds, placement -----------------
    void onStart() override;
    void StartGenerating();
    void LoadParameters();
    void FillIntList();
    void CreateWallValues();
    void FindMinMaxValues();
    void SpawnObjects();
    glm::vec3 FindRandomPointOnGround(const CellList& posMap);
    // Resolves tile-map names and checks the settings a build relies on; logs
    // the first problem, naming the setting, and returns false.
    bool CheckSettings();
    // Refuses, as CheckSettings does, settings outside the world settings' ranges
    // (level/WorldLimits.h): what a scene file gives is checked as a world file
    // is. The generator itself takes any value; scene start-up and the designer
    // tool's build call this first.
    bool CheckRanges();
    // The problem that stopped the last start-up or build; empty when none did.
    const std::string& settingsProblem() const { return settingsProblem_; }
    // Number of rows the surface table has for the current settings.
    int SurfaceRowCount() const;
    // A stored level read from a scene file holds each list twice (in its owner and
    // in its table row): makes every row that matches its owner share the owner's
    // list again, as a build leaves them.
    void relinkSurfaceRows();

    // --- cellular automaton ------------------------------------------------------
    void StartSimulation(int repeatNumber);
    void InitializePositions(IntArray2D& _map, bool isMain, const advancedSurface& _surface);
    IntArray2D GenerateTilePosition(const IntArray2D& oldMap, bool isMainSimulation,
                                    const advancedSurface& _surface);
    void SetGroundTiles();

    // --- random walk ---------------------------------------------------------------
    void GenerateLevel();
    void CreateTile();
    void CallMoveGen(float ranDir);
    void MoveGen(int dir);
    void Finish();
    void CreateWalls();
    void FillTileMaps();

    // --- extra surfaces --------------------------------------------------------
    void StartExtraSurfaceSimulation();
    void ClearSurfaces();
    void StartExampleSimulation(int repeatNumber, tvx::Ref<tvx::TileMap> exMap, tvx::TileRef exTile,
                                CellList exIntMap, const advancedSurface& _surface);
    // Random fill: one draw per cell of the target surface, in its list order.
    void InitializeCustomPositions(SurfaceWorkMap& _map, const advancedSurface& _surface);
    // One smoothing pass; neighbours off the target surface count as 0.
    SurfaceWorkMap GenerateCustomTilePosition(const SurfaceWorkMap& oldMap, const advancedSurface& _surface);
    void SetSurfacesTiles();

    // --- object spawners -----------------------------------------------------------
    tvx::Routine objSpawnerRepeat(objToSpawn o);
    tvx::Routine objSpawner(bool r, glm::vec2 v, float t, int a, float sr, int l, tvx::Ref<tvx::Object> g,
                            tvx::ForceMode forceMode, float force, bool addForce, objToSpawn ots);
    static CellList NeighboursList(int sizeX, int sizeY);
    bool IsContains(const objToSpawn& ots, const CellList& positions, const CellList& tPointsList,
                    tvx::Cell tempPos);

    // --- wall health -------------------------------------------------------------
    void FillWallHealthValues();
    void Destruct(tvx::Cell wallPos, float damage);
    void ClearValues();

    BOOST_DESCRIBE_CLASS(LevelGeneration, (tvx::Component),
                         (MapProperties, canGenerateInEditMode, wallsHealth, TileSize, grid, wallsMap,
                          groundMap, walTile, groundTile, burnedGroundTile, generationType, _oldGenProperties,
                          _newGenProperties, onWallDestroy, parent, Enemies, enemyAmount, CreatedTiles,
                          wallTiles, mapWidth, mapHeight, minimumY, maximumY, minimumX, maximumX, minY, maxY,
                          minX, maxX, xAmount, yAmount, Camera, Player, enableObjectsSpawner, spawnedObjects,
                          heighestPos, lowestPos, surfacesData, StartGenerating, LoadParameters, FillIntList,
                          SpawnObjects, FillWallHealthValues, ClearValues),
                         (), ())

  private:
    // Look-ups kept between calls: the target row of the area tile spawners and
    // the placed anchors. Each holds its list, so the identity test stays valid.
    struct ListIndex {
        CellList list;
        size_t size = 0;
        bool built = false;
        CellIndex index;
    };
    const CellIndex& rowIndex(const CellList& row);
    bool spawnedTileAt(tvx::Cell c);
    void noteSpawnedTile(tvx::Cell c);
    void forgetIndexes();
    bool refuse(const std::string& problem);
    void PaintGround(); // the ground tile on every cell of CreatedTiles, in one bulk paint
    // false when the copy has no rigid body to push.
    static bool pushCopy(tvx::Object& copy, glm::vec2 force, tvx::ForceMode forceMode);

    bool recordCell(glm::vec3 cursor, CellHashMap& visited); // whether the cell is new
    static glm::vec3 stepCursor(glm::vec3 cursor, int dir, int tileSize);
    int directionOf(float ranDir) const;

    std::string settingsProblem_;
    ListIndex rowIndex_;
    CellList spawnedTileList_;
    CellHashMap spawnedTileSet_;
    size_t spawnedTileSeen_ = 0;
};

} // namespace Tolvex
