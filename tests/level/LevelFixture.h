/*
 * Gives every level test a fresh scene wired up in code: SetUp() seeds the random stream, defines
 * the tiles, hangs two maps under a grid and points a generator at them. It builds no level
 * itself; a test picks a kind with cellular() or walk(), may add surfaces, and then calls the
 * generator or runs frames. The members are raw pointers into the scene, so they hold only for the
 * current set-up.
 */
#pragma once
// A small game scene for the level builder: a grid with a walls map and a ground
// map, a level generator, and helpers for extra maps and surfaces.
#include <string>
#include <vector>

#include "level/LevelGeneration.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Tile.h"
#include "platform/TileMap.h"
#include "support/EngineFixture.h"

namespace leveltest {

using Tolvex::CellList;
using Tolvex::LevelGeneration;
using tvx::Cell;

// Returns a copy, which stays as it is when the list changes later and compares cell by cell in
// list order.
inline std::vector<Cell> cells(const CellList& l) {
    return l.cells();
}

// Whether any log line so far contains `part`.
inline bool logMentions(std::string_view part) {
    for (const auto& l : tvx::log::lines())
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

class LevelFixture : public tvxtest::EngineFixture {
  public:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fixed seed gives the same cave on each run; tests that compare two builds seed again
        // themselves.
        tvx::Random::seed(20240611);
        floorTile = tvx::Tiles::define({.name = "test_floor", .sprite = "floor"});
        wallTile = tvx::Tiles::define({.name = "test_wall", .sprite = "wall", .solid = true});
        burnedTile = tvx::Tiles::define({.name = "test_burned", .sprite = "burned"});
        mossTile = tvx::Tiles::define({.name = "test_moss", .sprite = "moss"});
        crystalTile = tvx::Tiles::define({.name = "test_crystal", .sprite = "crystal"});

        gridObject = tvx::Object::create("Grid");
        grid = gridObject->addComponent<tvx::Grid>();
        walls = addMap("Walls");
        ground = addMap("Ground");

        generatorObject = tvx::Object::create("LevelGeneration");
        gen = generatorObject->addComponent<LevelGeneration>();
        gen->grid = grid;
        gen->wallsMap = walls;
        gen->groundMap = ground;
        auto& w = gen->MapProperties;
        w.groundTile = floorTile;
        w.wallTile = wallTile;
        // Row 1 of the surface table is the ground.
        w.surfaceIndexToSpawnPlayer = 1;
        w.wallsHealth = 3;
    }

    // Maps are made children of the grid object because map() and addSurface() search there.
    tvx::TileMap* addMap(const std::string& name) {
        tvx::Object* o = tvx::Object::create(name, gridObject);
        return o->addComponent<tvx::TileMap>();
    }

    // Cellular settings: size, chance, thresholds, passes.
    void cellular(int w, int h, int chance, int filled, int empty, int passes) {
        auto& p = gen->MapProperties;
        p.worldGenerationType = Tolvex::_new;
        p.tileMapSize = {w, h, 0};
        // A cell starts as wall when a draw of 1 to 100 is below the chance. In a pass a floor
        // cell turns to wall with more than `filled` wall neighbours, and a wall stays with at
        // least `empty`: at 4 and 4, floor needs five and a wall four.
        p.wallChance = chance;
        p.filled = filled;
        p.empty = empty;
        p.repeatCount = passes;
    }
    void walk(int tiles, float up, float right, float down, int extraX, int extraY) {
        auto& p = gen->MapProperties;
        p.worldGenerationType = Tolvex::_old;
        p.tileAmount = tiles;
        // The three values are rising limits for one draw, not separate chances: 0.5, 1, 1 leaves
        // no room for down, and 0.5, 0.5, 1 none for right.
        p.chanceUp = up;
        p.chanceRight = right;
        p.chanceDown = down;
        p.ExtraWallsX = extraX;
        p.ExtraWallsY = extraY;
    }
    Tolvex::advancedSurface& addSurface(const std::string& mapName, tvx::TileRef tile, int target, int chance,
                                        int filled, int empty, int passes, bool enabled = true) {
        // A map is made only when the name is new, so two surfaces given the same name paint on
        // one map.
        if (!gridObject->findChild(mapName)) addMap(mapName);
        Tolvex::advancedSurface s;
        s.SurfaceName = mapName;
        s.enableSurface = enabled;
        s.TargetSurfaceIndex = target;
        s._tileMapName = mapName;
        s._Tile = tile;
        s.wallChance = chance;
        s.filled = filled;
        s.empty = empty;
        s.repeatCount = passes;
        gen->MapProperties.extraSurface.push_back(s);
        // The caller may still change the stored surface through this reference, but only until
        // the next one is added.
        return gen->MapProperties.extraSurface.back();
    }
    tvx::TileMap* map(const std::string& name) {
        tvx::Object* o = gridObject->findChild(name);
        // Null when there is no such child or it has no tile map.
        return o ? o->getComponent<tvx::TileMap>() : nullptr;
    }

    tvx::TileRef floorTile = nullptr, wallTile = nullptr, burnedTile = nullptr, mossTile = nullptr,
                 crystalTile = nullptr;
    tvx::Object* gridObject = nullptr;
    tvx::Grid* grid = nullptr;
    tvx::TileMap* walls = nullptr;
    tvx::TileMap* ground = nullptr;
    tvx::Object* generatorObject = nullptr;
    LevelGeneration* gen = nullptr;
};

} // namespace leveltest
