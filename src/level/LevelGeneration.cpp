/*
 * Takes a level from its settings to a playable start. Start-up checks the settings, builds the
 * level unless a stored one is kept, then places the player and starts the spawners. A build
 * resets the maps, lists and bounds, runs one of two generation methods, fills the surface table,
 * grows the extra surfaces and records wall health. A refused setting leaves its text in
 * settingsProblem_, which start-up and the build read to decide whether to go on. LoadParameters
 * has to run before anything that reads the working copies of the world settings or the resolved
 * tile maps.
 */
#include "level/LevelGeneration.h"

#include <string>

#include "core/GameManager.h"
#include "level/WorldLimits.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace Tolvex {

namespace {

const char* const kPrefix = "Level Generation : ";

tvx::Object* findNamed(const tvx::Object& self, const std::string& name) {
    if (name.empty() || !self.scene()) return nullptr;
    return self.scene()->find(name, true);
}

} // namespace

// The minima start far above ordinary cell coordinates, so the first cell scanned replaces them.
LevelGeneration::LevelGeneration() {
    minY = 999999;
    minX = 999999;
    enemyAmount = 10;
}

void LevelGeneration::onStart() {
    if (!grid) {
        tvx::log::info("Level Generation : Please insert Grid!");
        return;
    }
    if (!wallsMap) {
        tvx::log::info("Level Generation : Please insert wall map!");
        return;
    }
    if (!groundMap) {
        tvx::log::info("Level Generation : Please insert ground map!");
        return;
    }
    // The settings came from the scene file: values outside the world settings'
    // ranges are refused as a world file's are, then what the build cannot honour.
    if (!CheckRanges() || !CheckSettings()) return;

    // With the flag set, nothing is built: surfacesData and the cell lists stay as the scene file
    // gave them.
    if (!canGenerateInEditMode) {
        StartGenerating();
        // StartGenerating returns nothing, so a refusal shows up only as this text. Without the
        // test, the player and spawners would start on a level that was not built.
        if (!settingsProblem_.empty()) return;
    }

    spawnedObjects = tvx::Object::create("Spawned Objects");

    if (GameManager* gm = GameManager::_gameManager.get()) {
        Camera = gm->mainCamera;
        Player = gm->player;
    } else {
        Camera = nullptr;
        Player = nullptr;
    }

    SpawnObjects();

    if (enableObjectsSpawner) {
        // A new list, not a cleared one: spawnedTileAt notices the change of list and drops the
        // anchors it remembered.
        spawnedTilesPositions = CellList();
        // The routine takes its spawner by value, so it can go on waiting after this loop has
        // ended or the settings have changed.
        for (const objToSpawn& o : ObjectsSpawner())
            startRoutine(objSpawnerRepeat(o));
    }

    // A fresh build has already filled the health values at its end; a stored level gets them
    // here.
    if (canGenerateInEditMode) FillWallHealthValues();
}

// Predicts the size of the table FillIntList will make, so indexes can be checked before a build.
// Three extra surfaces with one disabled give 2 + 2 = 4 rows, numbered 0 to 3. The two methods
// must count rows the same way.
int LevelGeneration::SurfaceRowCount() const {
    int rows = 2;
    for (const advancedSurface& s : MapProperties.extraSurface)
        if (s.enableSurface) ++rows;
    return rows;
}

// Returns false in every case, so a check can record, log and fail in one return statement.
bool LevelGeneration::refuse(const std::string& problem) {
    settingsProblem_ = problem;
    tvx::log::info(kPrefix + problem + "; the level is not built.");
    return false;
}

// Stops at the first problem found. It changes state as well as testing it: the load below writes
// resolved tile maps into the settings, and the tests on _Map depend on that.
bool LevelGeneration::CheckSettings() {
    settingsProblem_.clear();
    LoadParameters();
    const WorldProperties& w = MapProperties;

    for (size_t i = 0; i < w.spawner.size(); ++i) {
        const objToSpawn& o = w.spawner[i];
        if (!o.enableSpawner) continue;
        const std::string field = "MapProperties.spawner[" + std::to_string(i) + "]";
        // A name that is set must find an object even when _Map is already filled in.
        if (!o._tileMapName.empty() && !findNamed(object(), o._tileMapName)) {
            return refuse(field + "._tileMapName \"" + o._tileMapName + "\" names no scene object");
        }
        // A tile spawner left without a map costs only its own batches, which say so.
    }

    // A stored level is measured by the table it came with, a level still to be built by the table
    // it will get.
    const int rows = canGenerateInEditMode ? int(surfacesData.size()) : SurfaceRowCount();
    for (size_t i = 0; i < w.extraSurface.size(); ++i) {
        const advancedSurface& s = w.extraSurface[i];
        const std::string field = "MapProperties.extraSurface[" + std::to_string(i) + "]";
        // A disabled surface has no row and is never resolved: its name may be stale.
        if (!s.enableSurface) continue;
        if (!s._tileMapName.empty() && !findNamed(object(), s._tileMapName)) {
            return refuse(field + "._tileMapName \"" + s._tileMapName + "\" names no scene object");
        }
        // Still null after the load means that no map was set and the name, if there is one, gave
        // none. The two messages tell these cases apart.
        if (!s._Map) {
            if (s._tileMapName.empty())
                return refuse(field + " is enabled but has no tile map (set _Map or _tileMapName)");
            return refuse(field + "._tileMapName \"" + s._tileMapName +
                          "\" names an object without a tile map");
        }
        // The target row matters while a surface is being grown, so a stored level is not held to
        // it.
        if (!canGenerateInEditMode && (s.TargetSurfaceIndex < 0 || s.TargetSurfaceIndex >= rows)) {
            return refuse(field + ".TargetSurfaceIndex is " + std::to_string(s.TargetSurfaceIndex) +
                          " but the surface table has rows 0 to " + std::to_string(rows - 1));
        }
    }

    if (w.surfaceIndexToSpawnPlayer < 0 || w.surfaceIndexToSpawnPlayer >= rows) {
        return refuse("MapProperties.surfaceIndexToSpawnPlayer is " +
                      std::to_string(w.surfaceIndexToSpawnPlayer) + " but the surface table has rows 0 to " +
                      std::to_string(rows - 1));
    }

    // tileMapSize is checked for the cellular method alone; a random-walk world may carry any
    // value here.
    if (!canGenerateInEditMode && w.worldGenerationType == _new) {
        const tvx::Cell size = w.tileMapSize;
        if (size.x < 0 || size.y < 0) {
            return refuse("MapProperties.tileMapSize (" + std::to_string(size.x) + ", " +
                          std::to_string(size.y) + ") must be two sides of 0 or more cells");
        }
    }
    return true;
}

// Reports the first range problem and drops the rest. It clears the earlier problem first, so a
// pass leaves the text empty.
bool LevelGeneration::CheckRanges() {
    settingsProblem_.clear();
    // A stored level is not built again, so only its spawners count.
    if (const std::vector<std::string> out = rangeProblems(MapProperties, !canGenerateInEditMode);
        !out.empty())
        return refuse("MapProperties." + out.front());
    return true;
}

void LevelGeneration::StartGenerating() {
    if (!wallsMap || !groundMap) {
        tvx::log::info("Level Generation : the level needs a wall map and a ground map to be built.");
        return;
    }
    // The edit-time build and the designer tool come here directly.
    const bool stored = canGenerateInEditMode;
    // CheckSettings skips some tests for a stored level. The flag is lowered so that this build
    // gets them all, and put back before the result is looked at, so a refusal does not change the
    // designer's setting.
    canGenerateInEditMode = false;
    const bool ok = CheckSettings();
    canGenerateInEditMode = stored;
    if (!ok) return;

    // Nothing is erased before this point, so a refused build leaves the previous tiles and lists
    // in place.
    wallsMap->clearAllTiles();
    groundMap->clearAllTiles();

    // New lists are assigned because the old table rows may still share the previous ones;
    // clearing in place would empty those rows too.
    CreatedTiles = CellList();
    wallTiles = CellList();
    gTiles.clear();
    wTiles.clear();

    minY = 999999;
    maxY = 0;
    minX = 999999;
    maxX = 0;

    object().setPosition({0, 0, 0});
    object().setRotation(glm::quat(1, 0, 0, 0));

    // In the generator's own scene: the edit-time build works on scenes that are not playing.
    parent =
        object().scene() ? object().scene()->createObject("LevelParent") : tvx::Object::create("LevelParent");

    heighestPos = {0, 0, 0};
    lowestPos = {0, 0, 0};

    // Sets generationType and the parameter blocks that the chosen method reads below.
    LoadParameters();

    if (generationType == _new) {
        map.reset();
        StartSimulation(_newGenProperties.repeatCount);
    } else if (generationType == _old) {
        GenerateLevel();
    }

    FillIntList();
    if (!settingsProblem_.empty()) return; // the walk outgrew the limits: no level
    StartExtraSurfaceSimulation();
    FillWallHealthValues();
}

// Copies the world settings over the working fields, so a value written straight into one of those
// fields is lost at the next load. Spawner and extra-surface records are not copied: they are
// updated in place.
void LevelGeneration::LoadParameters() {
    const WorldProperties& w = MapProperties;
    walTile = w.wallTile;
    groundTile = w.groundTile;
    burnedGroundTile = w.burnedGroundTile;
    generationType = w.worldGenerationType;
    wallsHealth = w.wallsHealth;

    _newGenProperties = newGenProperties{w.wallChance, w.filled, w.empty, w.repeatCount, w.tileMapSize};

    Enemies = w.Enemies;
    enemyAmount = w.enemyAmount;

    TileSize = 1;

    _oldGenProperties =
        oldGenProperties{w.tileAmount, w.chanceUp, w.chanceRight, w.chanceDown, w.ExtraWallsX, w.ExtraWallsY};

    // For a spawner the name wins over _Map, but a name that finds no tile map leaves the present
    // _Map alone.
    for (objToSpawn& o : ObjectsSpawner()) {
        if (!o.enableSpawner || o._tileMapName.empty()) continue;
        if (tvx::Object* named = findNamed(object(), o._tileMapName))
            if (tvx::TileMap* m = named->getComponent<tvx::TileMap>()) o._Map = m;
    }

    // Here an existing _Map wins and the name is a fallback, the reverse of the spawners. Once
    // resolved, a map is kept by later loads even if the name changes.
    for (advancedSurface& s : advanceSurfacesSettings()) {
        if (!s.enableSurface || s._Map) continue;
        tvx::Object* named = findNamed(object(), s._tileMapName);
        s._Map = named ? named->getComponent<tvx::TileMap>() : nullptr;
    }
}

void LevelGeneration::relinkSurfaceRows() {
    auto link = [](CellList& owner, surfaceMainData& row) {
        // Joins two separate lists if their contents are equal. A row that differs from its owner
        // is left as it was read, so no stored cells are lost.
        if (!owner.sameList(row._positions) && owner == row._positions) row._positions = owner;
    };
    if (surfacesData.size() > 0) link(wallTiles, surfacesData[0]);
    if (surfacesData.size() > 1) link(CreatedTiles, surfacesData[1]);
    size_t row = 2;
    // The row number advances for enabled surfaces only, as in FillIntList. With surfaces enabled,
    // disabled, enabled, the first links to row 2 and the third to row 3. A table shorter than
    // expected ends the loop.
    for (advancedSurface& s : advanceSurfacesSettings()) {
        if (!s.enableSurface) continue;
        if (row >= surfacesData.size()) break;
        link(s._tempIntMap, surfacesData[row++]);
    }
}

// Row order is fixed here: other methods and the saved target indexes rely on walls at 0, ground
// at 1 and enabled extras in settings order.
void LevelGeneration::FillIntList() {
    surfacesData.clear();
    surfacesData.push_back({wallTiles, wallsMap, walTile});
    surfacesData.push_back({CreatedTiles, groundMap, groundTile});
    for (const advancedSurface& s : advanceSurfacesSettings())
        if (s.enableSurface) surfacesData.push_back({s._tempIntMap, s._Map, s._Tile});
}

// Widens the bounds cell by cell. After a reset, cells (0, 0), (3, -2) and (5, 4) give lowestPos
// (0, -2) and heighestPos (5, 4). With TileSize 1 and ExtraWallsX 10, xAmount is 5 - 0 + 10 = 15.
// No cells leave the sizes untouched.
void LevelGeneration::CreateWallValues() {
    for (const tvx::Cell& c : CreatedTiles) {
        if (c.y < minY) {
            minY = c.y;
            lowestPos.y = c.y;
        }
        if (c.y > maxY) {
            maxY = c.y;
            heighestPos.y = c.y;
        }
        if (c.x < minX) {
            minX = c.x;
            lowestPos.x = c.x;
        }
        if (c.x > maxX) {
            maxX = c.x;
            heighestPos.x = c.x;
        }
    }
    // The sizes follow the extremes after every cell; the last one is what counts.
    if (!CreatedTiles.empty()) {
        xAmount = (maxX - minX) / TileSize + _oldGenProperties.ExtraWallsX;
        yAmount = (maxY - minY) / TileSize + _oldGenProperties.ExtraWallsY;
    }
}

// Needs the extremes from CreateWallValues first. No cell size is added, so the maxima are the
// corner of the highest cell and not its far edge.
void LevelGeneration::FindMinMaxValues() {
    if (!groundMap) return;
    const glm::vec3 low = groundMap->cellToWorld(lowestPos);
    const glm::vec3 high = groundMap->cellToWorld(heighestPos);
    minimumX = low.x;
    maximumX = high.x;
    minimumY = low.y;
    maximumY = high.y;
}

void LevelGeneration::SpawnObjects() {
    const int row = MapProperties.surfaceIndexToSpawnPlayer;
    // The method can be called by itself, so the row is tested again before it indexes the table.
    if (row < 0 || row >= int(surfacesData.size())) {
        tvx::log::info(std::string(kPrefix) + "MapProperties.surfaceIndexToSpawnPlayer is " +
                       std::to_string(row) + " but the surface table has " +
                       std::to_string(surfacesData.size()) + " rows; the player is not placed.");
        return;
    }
    if (!Player) tvx::log::info(std::string(kPrefix) + "no player to place (the game manager has none).");
    if (Player) Player->setActive(true);
    // The point is drawn even without a player, so the random sequence is the same either way.
    const glm::vec3 p = FindRandomPointOnGround(surfacesData[size_t(row)]._positions);
    if (Player) Player->setPosition(p);
    if (Camera) Camera->setActive(true);
}

glm::vec3 LevelGeneration::FindRandomPointOnGround(const CellList& posMap) {
    tvx::Cell c{0, 0, 0};
    // An empty list draws no random number and falls back to cell (0, 0, 0).
    if (!posMap.empty()) c = posMap[size_t(tvx::Random::range(0, posMap.count() - 1))];
    // Half a cell moves the point from the cell's corner to its middle: with a grid at the origin
    // and cells of size 1, cell (3, 2) gives (3.5, 2.5).
    if (grid) return grid->cellToWorld(c) + grid->cellSize * 0.5f;
    if (groundMap) return groundMap->cellToWorld(c) + groundMap->cellSize() * 0.5f;
    return glm::vec3(c);
}

} // namespace Tolvex
