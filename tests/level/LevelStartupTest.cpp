/*
 * Checks what the first frames do with a level generator in the scene: check the settings, build
 * the level or keep a stored one, put the player on a ground cell and switch on player and camera.
 * Both start switched off, so finding them on shows that start-up ran to its end, and
 * nothingPlaced() shows that it stopped early. Tests therefore change the generator first and call
 * frames() afterwards. Broken set-ups are kept in tables whose rows each run on their own
 * generator or scene.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "level/LevelFixture.h"

using namespace leveltest;
using tvx::Cell;

namespace {

class LevelStartup : public LevelFixture {
  public:
    void SetUp() override {
        LevelFixture::SetUp();
        player = tvx::Object::create("Player");
        player->setActive(false);
        camera = tvx::Object::create("Camera");
        camera->setActive(false);
        manager = tvx::Object::create("GameManager")->addComponent<Tolvex::GameManager>();
        // Only the manager is told about player and camera; the generator's own Player and Camera
        // are left for start-up to fill.
        manager->player = player;
        manager->mainCamera = camera;
        cellular(20, 16, 45, 4, 4, 3);
    }
    bool nothingPlaced() const {
        // All three have to hold, so a start-up that got only part of the way before stopping is
        // noticed too.
        return !player->activeSelf() && !camera->activeSelf() && !scene().find("Spawned Objects", true);
    }

    tvx::Object* player = nullptr;
    tvx::Object* camera = nullptr;
    Tolvex::GameManager* manager = nullptr;
};

TEST_F(LevelStartup, BuildsPlacesThePlayerOnTheGroundAndSwitchesOnPlayerAndCamera) {
    frames(1);
    EXPECT_FALSE(gen->CreatedTiles.empty());
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_EQ(gen->Player.get(), player);
    EXPECT_EQ(gen->Camera.get(), camera);
    const glm::vec3 p = player->position();
    const Cell c = grid->worldToCell(p);
    EXPECT_TRUE(gen->CreatedTiles.contains(c));
    // cellToWorld gives the low corner of a cell 16 units wide, hence the 8.
    EXPECT_EQ(p, grid->cellToWorld(c) + glm::vec3(8, 8, 0)); // the cell's centre
    ASSERT_TRUE(gen->spawnedObjects);
    EXPECT_EQ(gen->spawnedObjects->name(), "Spawned Objects");
    // Start-up leaves one health entry for each wall cell.
    EXPECT_EQ(gen->healthValues.size(), gen->wallTiles.size());
}

TEST_F(LevelStartup, AMissingGridOrMapStopsWithItsMessage) {
    struct Case {
        void (*clear)(LevelGeneration&);
        const char* message;
    };
    const Case cases[] = {
        {[](LevelGeneration& g) { g.grid = nullptr; }, "Level Generation : Please insert Grid!"},
        {[](LevelGeneration& g) { g.wallsMap = nullptr; }, "Level Generation : Please insert wall map!"},
        {[](LevelGeneration& g) { g.groundMap = nullptr; }, "Level Generation : Please insert ground map!"},
    };
    for (const Case& c : cases) {
        // Cleared so that a message counts only for the case that caused it.
        tvx::log::clear();
        auto* other = tvx::Object::create("Other")->addComponent<LevelGeneration>();
        other->grid = grid;
        other->wallsMap = walls;
        other->groundMap = ground;
        other->MapProperties = gen->MapProperties;
        // Everything is filled in first and then one reference taken away, so the message can only
        // be about that one.
        c.clear(*other);
        // The fixture's generator would start in the same frame and place the player, which would
        // hide that the other one stopped.
        gen->setEnabled(false);
        frames(1);
        EXPECT_TRUE(tvx::log::contains(c.message)) << c.message;
        EXPECT_TRUE(nothingPlaced());
        EXPECT_TRUE(other->healthValues.empty());
        // The broken generator has to be gone before the next case, or it would go on taking part
        // in later frames.
        tvx::destroy(&other->object());
        frames(1);
    }
}

TEST_F(LevelStartup, AStoredLevelIsKeptAndStillPlacesThePlayerAndFillsWallHealth) {
    // Building by hand before the first frame and then setting the flag gives the state an
    // edit-time build leaves in a scene.
    gen->StartGenerating();
    const auto wallsBefore = cells(gen->wallTiles);
    const size_t wallTilesBefore = walls->tileCount();
    gen->canGenerateInEditMode = true;
    // Emptied so that entries found after the frame must have come from start-up and not from the
    // build above.
    gen->healthValues.clear();
    tvx::Random::seed(4242); // a rebuild would draw a different cave
    frames(1);
    EXPECT_EQ(cells(gen->wallTiles), wallsBefore);
    EXPECT_EQ(walls->tileCount(), wallTilesBefore);
    EXPECT_EQ(gen->healthValues.size(), wallsBefore.size());
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(gen->CreatedTiles.contains(grid->worldToCell(player->position())));
}

TEST_F(LevelStartup, ASpawnSurfaceOfOneOrTwoCellsAlwaysGivesItsFirstCell) {
    gen->canGenerateInEditMode = true;
    gen->CreatedTiles = CellList{{4, -3, 0}, {9, 9, 0}};
    gen->FillIntList();
    // The first cell's centre is 4 x 16 + 8 = 72 and -3 x 16 + 8 = -40; the second would give 152,
    // 152. Twenty calls make it very unlikely that a random choice between the two passes
    // unnoticed.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(gen->FindRandomPointOnGround(gen->CreatedTiles), glm::vec3(72, -40, 0));
    EXPECT_EQ(gen->FindRandomPointOnGround(CellList{{-2, 5, 0}}), glm::vec3(-24, 88, 0));
    // With no cell to choose, the answer is the centre of cell 0, 0.
    EXPECT_EQ(gen->FindRandomPointOnGround(CellList()), glm::vec3(8, 8, 0));
}

TEST_F(LevelStartup, AnEmptySpawnSurfacePutsThePlayerAtTheOriginCell) {
    // A walk of 0 tiles is within the allowed range, so start-up goes on with an empty ground list
    // instead of refusing the level.
    walk(0, 0, 0, 0, 0, 0);
    gen->MapProperties.worldGenerationType = Tolvex::_old;
    frames(1);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(player->position(), glm::vec3(8, 8, 0));
}

TEST_F(LevelStartup, ConfigurationErrorsStopTheStartUpWithALineNamingTheSetting) {
    // `configure` spoils a setting in a fresh scene. `mentions` is a part of the expected log
    // line, which has to name the setting along with its place in a list or its value.
    struct Case {
        void (*configure)(LevelStartup&);
        const char* mentions;
    };
    // The surface table has two rows plus one for each enabled surface, so the expected texts say
    // rows 0 to 1 without a surface and 0 to 2 with one.
    const Case cases[] = {
        {[](LevelStartup& t) { t.gen->MapProperties.surfaceIndexToSpawnPlayer = 2; },
         "MapProperties.surfaceIndexToSpawnPlayer is 2 but the surface table has rows 0 to 1"},
        {[](LevelStartup& t) { t.gen->MapProperties.surfaceIndexToSpawnPlayer = -1; },
         "MapProperties.surfaceIndexToSpawnPlayer is -1"},
        {[](LevelStartup& t) { t.addSurface("Moss", t.mossTile, 1, 50, 4, 4, 1)._tileMapName = "Nowhere"; },
         "MapProperties.extraSurface[0]._tileMapName \"Nowhere\" names no scene object"},
        {[](LevelStartup& t) { t.addSurface("Moss", t.mossTile, 1, 50, 4, 4, 1)._tileMapName = ""; },
         "MapProperties.extraSurface[0] is enabled but has no tile map"},
        {[](LevelStartup& t) { t.addSurface("Moss", t.mossTile, 1, 50, 4, 4, 1)._tileMapName = "Player"; },
         "MapProperties.extraSurface[0]._tileMapName \"Player\" names an object without a tile map"},
        {[](LevelStartup& t) { t.addSurface("Moss", t.mossTile, 5, 50, 4, 4, 1); },
         "MapProperties.extraSurface[0].TargetSurfaceIndex is 5 but the surface table has rows 0 to 2"},
        {[](LevelStartup& t) {
             // A name that matches no object stops the whole level, even for a spawner. A tile
             // spawner naming an object that merely lacks a tile map loses only its batch, as the
             // next test shows.
             Tolvex::objToSpawn o;
             o.enableSpawner = true;
             o._tileMapName = "Nowhere";
             t.gen->MapProperties.spawner.push_back(o);
         },
         "MapProperties.spawner[0]._tileMapName \"Nowhere\" names no scene object"},
        // Values a scene file may hold that would hang the build or take all memory:
        // refused against the world files' ranges.
        {[](LevelStartup& t) { t.gen->MapProperties.repeatCount = 2000000000; },
         "MapProperties.repeatCount: 2000000000 is outside 1 to 100; the level is not built."},
        {[](LevelStartup& t) { t.gen->MapProperties.filled = 9; },
         "MapProperties.filled: 9 is outside 1 to 8"},
        {[](LevelStartup& t) {
             // The limit is on the product: 2048 x 2048 = 4194304 is the most allowed, and one
             // more column makes 4196352.
             t.gen->MapProperties.tileMapSize = {2049, 2048, 0};
         },
         "MapProperties.tileMapSize: 2049 by 2048 cells is more than 4194304"},
        {[](LevelStartup& t) {
             // One tile above the largest amount accepted, with directions that are in range, so
             // that only the amount can be refused.
             t.walk(500001, 0.25f, 0.5f, 0.75f, 0, 0);
             t.gen->MapProperties.worldGenerationType = Tolvex::_old;
         },
         "MapProperties.tileAmount: 500001 is outside 0 to 500000"},
        {[](LevelStartup& t) {
             t.walk(100, 0.25f, 1.5f, 0.75f, 0, 0);
             t.gen->MapProperties.worldGenerationType = Tolvex::_old;
         },
         "MapProperties.chanceRight: 1.5 is outside 0 to 1"},
        {[](LevelStartup& t) { t.addSurface("Moss", t.mossTile, 1, 50, 4, 4, 1).repeatCount = 2000000000; },
         "MapProperties.extraSurface[0].repeatCount: 2000000000 is outside 1 to 100"},
        {[](LevelStartup& t) {
             Tolvex::objToSpawn o;
             o.enableSpawner = true;
             o.amountOfObjectsToSpawn = 2000000000;
             t.gen->MapProperties.spawner.push_back(o);
         },
         "MapProperties.spawner[0].amountOfObjectsToSpawn: 2000000000 is outside 0 to 100"},
        {[](LevelStartup& t) {
             Tolvex::objToSpawn o;
             o.RepeateOptions = Tolvex::repeateImmediately;
             o.timesToRepeat = 2000000000;
             t.gen->MapProperties.spawner.push_back(o);
         },
         "MapProperties.spawner[0].timesToRepeat: 2000000000 is outside 0 to 100"},
        {[](LevelStartup& t) {
             Tolvex::objToSpawn o;
             o._spawnObject = Tolvex::tile;
             // Only the second number is out of range, so the message must carry index 1.
             o.tileSize = {1, 100000};
             t.gen->MapProperties.spawner.push_back(o);
         },
         "MapProperties.spawner[0].tileSize[1]: 100000 is outside 0 to 64"},
        // Walks that outgrow the limits while they run stop before taking the memory.
        {[](LevelStartup& t) { t.walk(5000, 0.5f, 1.0f, 1.0f, 4, 4); }, // up and right: a diagonal
         "MapProperties.tileAmount: the walk's wall box grew past 4194304 cells"},
        {[](LevelStartup& t) { t.walk(20000, 0.5f, 0.5f, 1.0f, 4, 4); }, // up and down only
         "MapProperties.tileAmount: the walk took 16000000 steps"},
    };
    // The last two walks pass the check of their settings and have to be stopped while running.
    // The diagonal one spreads about 2500 cells each way, a box of some 6250000 cells. The one
    // going up and down keeps crossing its own tiles, so it uses up its steps long before it has
    // 20000.
    for (const Case& c : cases) {
        // gtest calls SetUp() and TearDown() once around the whole test, so the loop renews the
        // scene for each row itself. Ending on SetUp() leaves a scene for the final TearDown().
        TearDown();
        SetUp();
        c.configure(*this);
        frames(2);
        EXPECT_TRUE(logMentions(c.mentions)) << c.mentions;
        EXPECT_TRUE(nothingPlaced()) << c.mentions;
        // Empty lists and maps show that the stop came before anything was painted.
        EXPECT_TRUE(gen->CreatedTiles.empty()) << c.mentions;
        EXPECT_EQ(walls->tileCount(), 0u) << c.mentions;
    }
}

TEST_F(LevelStartup, WhatOnlyOneStepNeedsCostsThatStepNotTheLevel) {
    struct Case {
        void (*configure)(LevelStartup&);
        const char* what;
        const char* later; // what the skipped step says, if anything
    };
    // These faults concern one optional step, so the level must still be built and the player
    // placed; only that step is left out.
    const Case cases[] = {
        {[](LevelStartup& t) {
             // The name of a disabled surface is not looked up, so it may point nowhere.
             t.addSurface("Moss", t.mossTile, 1, 50, 4, 4, 1, /*enabled=*/false)._tileMapName = "Nowhere";
         },
         "a disabled extra surface naming no object", nullptr},
        {[](LevelStartup& t) {
             Tolvex::objToSpawn o;
             o.spawnObjectName = "pebbles";
             o.enableSpawner = true;
             o._spawnObject = Tolvex::tile;
             o.targetSurfaceIndex = 1;
             o.amountOfObjectsToSpawn = 3;
             t.gen->MapProperties.spawner.push_back(o);
             // The range checks in the test above run without this switch. Here the batch itself
             // must run, because it is what reports that it places nothing.
             t.gen->enableObjectsSpawner = true;
         },
         "a tile spawner without a map",
         "a tile spawner (\"pebbles\") has no tile map; its batch places nothing."},
        {[](LevelStartup& t) {
             Tolvex::objToSpawn o;
             o.spawnObjectName = "pebbles";
             o.enableSpawner = true;
             o._spawnObject = Tolvex::tile;
             o._tileMapName = "Player"; // an object, but no tile map on it
             o.targetSurfaceIndex = 1;
             o.amountOfObjectsToSpawn = 3;
             t.gen->MapProperties.spawner.push_back(o);
             t.gen->enableObjectsSpawner = true;
         },
         "a tile spawner naming an object without a tile map",
         "a tile spawner (\"pebbles\") has no tile map; its batch places nothing."},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        c.configure(*this);
        frames(3);
        // These words belong to the line logged for a refused setting, so finding them would mean
        // the fault had stopped the level.
        EXPECT_FALSE(logMentions("the level is not built")) << c.what;
        EXPECT_TRUE(player->activeSelf()) << c.what;
        EXPECT_TRUE(camera->activeSelf()) << c.what;
        EXPECT_FALSE(gen->CreatedTiles.empty()) << c.what;
        EXPECT_GT(walls->tileCount(), 0u) << c.what;
        // Only walls and ground: a disabled surface adds no row, and neither does a spawner.
        EXPECT_EQ(gen->surfacesData.size(), 2u) << c.what;
        if (c.later) {
            EXPECT_TRUE(logMentions(c.later)) << c.what;
        }
        EXPECT_TRUE(gen->spawnedTilesPositions.empty()) << c.what;
    }
}

TEST_F(LevelStartup, AStoredLevelIsNotBuiltAgainButItsSpawnersAreStillChecked) {
    // A direct call builds with the good settings; the bad values are set afterwards, so only
    // start-up meets them.
    gen->StartGenerating();
    gen->canGenerateInEditMode = true;
    gen->MapProperties.repeatCount = 0; // not used: the level is not built again
    Tolvex::objToSpawn o;
    o.enableSpawner = true;
    o.amountOfObjectsToRespawn = -1;
    gen->MapProperties.spawner.push_back(o);
    frames(1);
    EXPECT_TRUE(logMentions("MapProperties.spawner[0].amountOfObjectsToRespawn: -1 is outside 0 to 100"));
    // A bad spawner stops start-up even when the level is already there, so the player stays
    // switched off.
    EXPECT_TRUE(nothingPlaced());
    // A repeatCount of 0 is refused for a level about to be built, so its absence from the log
    // shows that the build settings were passed over.
    EXPECT_FALSE(logMentions("repeatCount"));
}

TEST_F(LevelStartup, TileMapNamesResolveIntoTheWorldsOwnLists) {
    addMap("Decor");
    Tolvex::objToSpawn o;
    o.enableSpawner = true;
    o._spawnObject = Tolvex::tile;
    o._tileMapName = "Decor";
    // push_back stores a copy, so the resolved map has to be looked for in the list's element and
    // not in `o`.
    gen->MapProperties.spawner.push_back(o);
    Tolvex::objToSpawn off = o;
    off.enableSpawner = false;
    gen->MapProperties.spawner.push_back(off);
    gen->LoadParameters();
    EXPECT_EQ(gen->MapProperties.spawner[0]._Map.get(), map("Decor"));
    // Names are resolved for enabled spawners only; this one has a valid name and still gets no
    // map.
    EXPECT_FALSE(gen->MapProperties.spawner[1]._Map);
    // Compared by address: the spawner list handed out must be the one whose names were resolved,
    // since a copy taken earlier would lack the maps.
    EXPECT_EQ(&gen->ObjectsSpawner(), &gen->MapProperties.spawner);
}

} // namespace
