/*
 * Checks how the level generator's object spawners place prefab copies and tiles: when batches
 * arrive, which cells they land on and what stops them. A test adds a spawner to
 * gen->MapProperties.spawner, adjusts it through the returned reference, runs frames of real time,
 * then counts the copies under gen->spawnedObjects or reads the Decor map. Settings are made
 * before the frames that should obey them. Where random picks matter, the test reseeds tvx::Random
 * and replays the same draws in the same order.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "level/LevelFixture.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/RigidBody.h"
#include "platform/Time.h"

using namespace leveltest;
using Tolvex::objToSpawn;
using tvx::Cell;

namespace {

class ObjectSpawner : public LevelFixture {
  public:
    void SetUp() override {
        // The base goes first because the lines below already use gen.
        LevelFixture::SetUp();
        cellular(12, 10, 0, 2, 3, 1); // 80 ground cells inside a wall border
        gen->enableObjectsSpawner = true;
        crate = tvx::Object::create("Crate");
        decor = addMap("Decor");
    }
    // Returns the element stored in the list, not the local o, so later edits by a test reach the
    // generator. Use the reference at once, before another spawner is added.
    objToSpawn& addPrefabSpawner(int amount, float delay) {
        objToSpawn o;
        o.spawnObjectName = "crates";
        o.enableSpawner = true;
        o._spawnObject = Tolvex::prefab;
        o.targetSurfaceIndex = 1;
        o.objectToSpawn = crate;
        o.amountOfObjectsToSpawn = amount;
        o.timeToSpawn = delay;
        gen->MapProperties.spawner.push_back(o);
        return gen->MapProperties.spawner.back();
    }
    // Leaves timeToSpawn at its default, which the tile tests need to be short enough for 0.3 s of
    // frames. size is a half extent: {0, 0} covers one cell, {1, 1} a block of 3 by 3.
    objToSpawn& addTileSpawner(int amount, glm::ivec2 size) {
        objToSpawn o;
        o.spawnObjectName = "decor";
        o.enableSpawner = true;
        o._spawnObject = Tolvex::tile;
        o._tileMapName = "Decor";
        o.targetSurfaceIndex = 1;
        o.tileToSpawn = mossTile;
        o.tileSize = size;
        o.amountOfObjectsToSpawn = amount;
        gen->MapProperties.spawner.push_back(o);
        return gen->MapProperties.spawner.back();
    }
    // spawnedObjects can be null while nothing has been spawned; that counts as zero copies.
    size_t copies() const { return gen->spawnedObjects ? gen->spawnedObjects->children().size() : 0; }
    // Runs frames of 0.1 s of real time until `seconds` have passed.
    void run(float seconds) { frames(int(seconds * 10 + 0.5f), 0.1f); }

    tvx::Object* crate = nullptr;
    tvx::TileMap* decor = nullptr;
};

TEST_F(ObjectSpawner, APrefabBatchComesAfterItsDelayOnCellCentresOfTheTarget) {
    addPrefabSpawner(5, 1.0f);
    run(0.5f);
    EXPECT_EQ(copies(), 0u);
    run(0.7f);
    ASSERT_EQ(copies(), 5u);
    for (tvx::Object* c : gen->spawnedObjects->children()) {
        const Cell cell = grid->worldToCell(c->position());
        EXPECT_TRUE(gen->CreatedTiles.contains(cell));
        EXPECT_EQ(c->position(), grid->cellCenter(cell));
        EXPECT_EQ(c->name().rfind("Crate", 0), 0u);
    }
}

TEST_F(ObjectSpawner, PushedCopiesGetTheirDirectionFromTwoDrawsAfterTheirCell) {
    struct Case {
        const char* what;
        bool body;
        tvx::ForceMode mode;
    };
    for (const Case& c :
         {Case{"impulse", true, tvx::ForceMode::Impulse}, Case{"force", true, tvx::ForceMode::Force},
          Case{"no body", false, tvx::ForceMode::Impulse}}) {
        // The framework has already run SetUp once, so each case tears down the level before it
        // and builds its own. The last one is left to the framework.
        TearDown();
        SetUp();
        if (c.body) {
            tvx::registerPlatformComponents(); // copies take the body's fields
            auto* rb = crate->addComponent<tvx::RigidBody>();
            rb->mass = 2;
            // Otherwise gravity would add to the velocity compared below.
            rb->gravityScale = 0;
        }
        objToSpawn& o = addPrefabSpawner(4, 0.5f);
        o.addForce = true;
        o.force = 30;
        o.forceMode = c.mode;
        run(0.3f);
        const CellList cells = gen->CreatedTiles;
        // Fixes the draws the batch is about to make; the loop below starts from the same seed and
        // must repeat them one for one.
        tvx::Random::seed(77);
        run(0.3f); // the batch comes at 0.5 s, within the second of these frames
        ASSERT_EQ(copies(), 4u) << c.what;
        run(0.1f); // at least one physics step since

        // The cell, then x, then y, for each copy in turn.
        tvx::Random::seed(77);
        const auto& made = gen->spawnedObjects->children();
        for (size_t i = 0; i < made.size(); ++i) {
            const Cell cell = cells[size_t(tvx::Random::range(0, cells.count() - 1))];
            // Drawn in the no-body case too, because the spawner also draws there; skipping them
            // would shift the cell of the next copy.
            const float fx = tvx::Random::range(-1.0f, 1.0f);
            const float fy = tvx::Random::range(-1.0f, 1.0f);
            auto* rb = made[i]->getComponent<tvx::RigidBody>();
            if (!c.body) {
                EXPECT_EQ(made[i]->position(), grid->cellCenter(cell)) << c.what << " copy " << i;
                EXPECT_FALSE(rb);
                continue;
            }
            ASSERT_TRUE(rb);
            // An impulse changes the velocity at once; a force acts for one physics step.
            const float per = c.mode == tvx::ForceMode::Impulse ? 1.0f : tvx::Time::fixedDeltaTime();
            // The change in velocity is force times duration over mass. With fx = 0.5 an impulse
            // gives 0.5 * 30 * 1 / 2 = 7.5; a force gives that times the fixed step.
            const glm::vec2 expected = glm::vec2(fx, fy) * 30.0f * per / 2.0f;
            EXPECT_NEAR(rb->velocity().x, expected.x, 1e-3f) << c.what << " copy " << i;
            EXPECT_NEAR(rb->velocity().y, expected.y, 1e-3f) << c.what << " copy " << i;
            // A copy left at rest could pass the two checks above if its expected velocity were
            // tiny.
            EXPECT_GT(glm::length(rb->velocity()), 0.0f) << c.what << " copy " << i;
        }
        const char* noBody =
            "an object spawner (\"crates\") pushes its copies, but \"Crate\" has no RigidBody";
        EXPECT_EQ(logMentions(noBody), !c.body) << c.what;
    }
}

// The first batch counts unless the mode is repeateImmediately, and the repeats count unless it is
// noRepeate. So 3 first and 2 repeats of 2 give 2 * 2 = 4 under repeateImmediately, and 3 first
// with 5 repeats of 2 stay at 3 under noRepeate.
TEST_F(ObjectSpawner, RepeatSchedules) {
    struct Case {
        Tolvex::repeatOptions mode;
        int first, repeats, perRepeat;
        size_t expected;
    };
    const Case cases[] = {
        {Tolvex::repeateImmediately, 3, 0, 2, 0},       // no first batch, no repeats
        {Tolvex::repeatAfterMainSpawnTime, 3, 0, 2, 3}, // only the first batch
        {Tolvex::repeatAfterMainSpawnTime, 0, 2, 1, 2}, // an empty first batch, then the repeats
        {Tolvex::repeateImmediately, 3, 2, 2, 4},       {Tolvex::noRepeate, 3, 5, 2, 3},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        objToSpawn& o = addPrefabSpawner(c.first, 0.2f);
        o.RepeateOptions = c.mode;
        o.timesToRepeat = c.repeats;
        o.amountOfObjectsToRespawn = c.perRepeat;
        o.repeatTimer = 0.5f;
        run(6);
        EXPECT_EQ(copies(), c.expected) << int(c.mode) << " " << c.repeats;
    }
}

// The repeat schedule runs beside the first delay, not after it, so repeats come at about 2, 3 and
// 4 s. Counted from the first batch at 0.25 s, the first repeat would fall at 2.25 s or later and
// miss the check at 2.2 s.
TEST_F(ObjectSpawner, RepeatsAfterTheMainSpawnTimeFollowTwoWaitsThenOneEach) {
    objToSpawn& o = addPrefabSpawner(1, 0.25f);
    o.RepeateOptions = Tolvex::repeatAfterMainSpawnTime;
    o.timesToRepeat = 3;
    o.amountOfObjectsToRespawn = 10;
    o.repeatTimer = 1.0f;
    run(0.5f);
    EXPECT_EQ(copies(), 1u);
    run(1.3f); // 1.8 s: one schedule wait done, not two
    EXPECT_EQ(copies(), 1u);
    run(0.4f); // 2.2 s
    EXPECT_EQ(copies(), 11u);
    run(1.0f); // 3.2 s
    EXPECT_EQ(copies(), 21u);
    run(2.0f);
    EXPECT_EQ(copies(), 31u);
}

// The delay is drawn from 2 to 5 s and the fixed 100 s is ignored. After 5.2 s of real time even
// the longest draw is over, while the halved game clock would stand at only 2.6 s.
TEST_F(ObjectSpawner, ARandomFirstDelayRunsOnRealTimeEvenWhenTheGameIsSlowed) {
    objToSpawn& o = addPrefabSpawner(1, 100.0f);
    o.enableRandomSpawn = true;
    o.randomTimeToSpawn = {2, 5};
    tvx::Time::setTimeScale(0.5f);
    run(1.9f);
    EXPECT_EQ(copies(), 0u);
    run(3.3f);
    EXPECT_EQ(copies(), 1u);
}

// For two cells the index draw replayed above, range(0, count - 1), becomes range(0, 1). Its upper
// bound is left out, so index 0 is the sole result.
TEST_F(ObjectSpawner, ATwoCellTargetAlwaysReceivesItsFirstCell) {
    addTileSpawner(6, {0, 0});
    gen->canGenerateInEditMode = true;
    gen->CreatedTiles = CellList{{3, 3, 0}, {4, 4, 0}};
    gen->FillIntList();
    run(0.3f);
    // The position list gets an entry per placement, so six picks of one cell give six entries but
    // a single tile in the map.
    ASSERT_EQ(gen->spawnedTilesPositions.size(), 6u);
    for (const Cell& c : gen->spawnedTilesPositions)
        EXPECT_EQ(c, Cell(3, 3, 0));
    EXPECT_EQ(decor->getTile({3, 3, 0}), mossTile);
    EXPECT_EQ(decor->tileCount(), 1u);
}

// The 80 cells form a field of 10 by 8, so a 3 by 3 block can be centred on 8 by 6 of them. With
// anchors at least 2 apart in x or y, at most 12 fit, hence no check for the 30 asked for. Blocks
// may overlap: anchors (3, 3) and (5, 3) are allowed, (3, 3) and (4, 4) are not.
TEST_F(ObjectSpawner, AreaTilesNeedTheirWholeBlockOnTheSurfaceAndKeepApart) {
    addTileSpawner(30, {1, 1});
    run(0.3f);
    const auto& anchors = gen->spawnedTilesPositions.cells();
    ASSERT_FALSE(anchors.empty());
    for (size_t i = 0; i < anchors.size(); ++i) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                EXPECT_TRUE(gen->CreatedTiles.contains(anchors[i] + Cell(dx, dy, 0)));
        for (size_t j = 0; j < i; ++j)
            EXPECT_TRUE(std::abs(anchors[i].x - anchors[j].x) > 1 ||
                        std::abs(anchors[i].y - anchors[j].y) > 1);
        EXPECT_EQ(decor->getTile(anchors[i]), mossTile);
    }
}

// A negative half extent yields no offsets, since a run from 1 to -1 is empty. An extent of 0
// still includes the centre, so (1, 0) gives three cells in ascending x.
TEST_F(ObjectSpawner, ANegativeAreaNeverPlacesATile) {
    addTileSpawner(10, {-1, 2});
    run(0.5f);
    EXPECT_TRUE(gen->spawnedTilesPositions.empty());
    EXPECT_EQ(decor->tileCount(), 0u);
    EXPECT_TRUE(Tolvex::LevelGeneration::NeighboursList(-1, 2).empty());
    EXPECT_EQ(Tolvex::LevelGeneration::NeighboursList(1, 0).cells(),
              (std::vector<Cell>{{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}));
}

// The first spawner is switched off; the other two aim at rows 7 and -1, which do not exist.
TEST_F(ObjectSpawner, DisabledSpawnersMissingRowsAndEmptyTargetsMakeNothing) {
    addPrefabSpawner(3, 0.1f).enableSpawner = false;
    addPrefabSpawner(3, 0.1f).targetSurfaceIndex = 7;
    addPrefabSpawner(3, 0.1f).targetSurfaceIndex = -1;
    run(1);
    EXPECT_EQ(copies(), 0u);
}

// A value outside the known modes cancels the first batch as well; it is not treated as noRepeate.
TEST_F(ObjectSpawner, AnUnknownRepeatModeIsReported) {
    addPrefabSpawner(3, 0.1f).RepeateOptions = Tolvex::repeatOptions(9);
    run(1);
    EXPECT_TRUE(tvx::log::contains("Bad things Happend (( with object spawner."));
    EXPECT_EQ(copies(), 0u);
}

// The generator's switch overrules the spawner's own enableSpawner, which addPrefabSpawner leaves
// on.
TEST_F(ObjectSpawner, WithoutTheSwitchNoSpawnerStarts) {
    addPrefabSpawner(3, 0.1f);
    gen->enableObjectsSpawner = false;
    run(1);
    EXPECT_EQ(copies(), 0u);
}

} // namespace
