/*
 * Damages single wall cells of a tiny built level and checks their health, both tile maps and the
 * notices sent when a wall breaks. The build gives each wall cell an entry in healthValues;
 * Destruct lowers that entry and, once it is used up, removes it together with the wall tile. A
 * cell without an entry ignores damage, which covers floor, outside cells and walls already
 * broken.
 */
#include <limits>

#include <gtest/gtest.h>

#include "core/CoreComponents.h"
#include "core/GameManager.h"
#include "level/LevelFixture.h"

using namespace leveltest;
using tvx::Cell;

namespace {

class WallHealth : public LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        walk(1, 0.25f, 0.5f, 0.75f, 4, 4); // floor (0, 0) inside 15 walls
        // Set before the build, which copies it into healthValues for the wall cells.
        gen->MapProperties.wallsHealth = 3;
        gen->StartGenerating();
    }
    const Cell wall{-1, -1, 0};
};

TEST_F(WallHealth, EveryWallCellStartsWithTheWorldsHealth) {
    EXPECT_EQ(gen->healthValues.size(), 15u);
    for (const Cell& c : gen->wallTiles)
        EXPECT_FLOAT_EQ(gen->healthValues.at(c), 3.0f);
    EXPECT_FALSE(gen->healthValues.contains({0, 0, 0}));
}

// A wall breaks when its health reaches 0, not only below it: 3 - 1 = 2 stands, 2 - 2 = 0 breaks.
TEST_F(WallHealth, DamageEqualToTheRemainingHealthBreaksTheWall) {
    gen->MapProperties.burnedGroundTile = burnedTile;
    // The level is already built, so the new tile has to be loaded by hand.
    gen->LoadParameters();
    gen->Destruct(wall, 1);
    EXPECT_FLOAT_EQ(gen->healthValues.at(wall), 2);
    EXPECT_EQ(walls->getTile(wall), wallTile);
    gen->Destruct(wall, 2);
    EXPECT_FALSE(gen->healthValues.contains(wall));
    EXPECT_EQ(walls->getTile(wall), nullptr);
    EXPECT_EQ(ground->getTile(wall), burnedTile);
    // Broken walls stay listed in the wall row.
    EXPECT_TRUE(gen->wallTiles.contains(wall));
}

TEST_F(WallHealth, ABrokenWallWithoutABurnedTileLeavesAHoleInBothMaps) {
    gen->Destruct(wall, 5);
    EXPECT_EQ(walls->getTile(wall), nullptr);
    EXPECT_EQ(ground->getTile(wall), nullptr);
}

// Healing is not capped at the starting health: 3 - (-2) = 5. A cell without an entry must not
// gain one, hence the size check.
TEST_F(WallHealth, NegativeDamageHealsAndOtherCellsAreIgnored) {
    gen->Destruct(wall, -2);
    EXPECT_FLOAT_EQ(gen->healthValues.at(wall), 5);
    const size_t before = gen->healthValues.size();
    gen->Destruct({0, 0, 0}, 100);   // floor
    gen->Destruct({40, 40, 0}, 100); // outside the level
    EXPECT_EQ(gen->healthValues.size(), before);
    EXPECT_EQ(ground->getTile({0, 0, 0}), floorTile);
}

// Subtracting NaN would leave NaN as the health, and as no ordering comparison with NaN holds, the
// wall could never break again.
TEST_F(WallHealth, DamageThatIsNotANumberLeavesTheCellAloneAndSaysSo) {
    gen->Destruct(wall, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(gen->healthValues.at(wall), 3);
    EXPECT_EQ(walls->getTile(wall), wallTile);
    EXPECT_TRUE(logMentions("not a number for cell (-1, -1, 0)"));
    // The cell still breaks from ordinary damage afterwards.
    gen->Destruct(wall, 3);
    EXPECT_EQ(walls->getTile(wall), nullptr);
}

TEST_F(WallHealth, ABreakTellsTheGameManagerWhereTheWallWas) {
    auto* gm = tvx::Object::create("GameManager")->addComponent<Tolvex::GameManager>();
    // Gives the manager a frame to become _gameManager, which the next line requires.
    frames(1);
    ASSERT_EQ(Tolvex::GameManager::_gameManager.get(), gm);
    gridObject->setPosition({100, 50, 0});
    gen->Destruct({1, -2, 0}, 3);
    // Cells are 16 units wide, so (1, -2) on a grid at (100, 50) has its corner at 100 + 16 and 50
    // - 32.
    EXPECT_EQ(gm->pooledObjectTempPosition, glm::vec3(116, 18, 0)); // the corner, not the centre
}

TEST_F(WallHealth, TheWallDestroyedListFiresOncePerBrokenCellAndCanPlaceAPooledObject) {
    // Comes before the add below, which names its component and method as strings.
    Tolvex::registerCoreComponents();
    tvx::Object* debris = tvx::Object::create("Debris");
    debris->setActive(false);
    tvx::Object* hub = tvx::Object::create("GameManager");
    hub->setActive(false); // the pool is filled on creation, which waits for activation
    auto* gm = hub->addComponent<Tolvex::GameManager>();
    Tolvex::Pool pool;
    pool.objectsToPool = {debris};
    pool.maxPooledObject = 1;
    gm->objectPooling.push_back(pool);
    hub->setActive(true);
    frames(1);
    ASSERT_EQ(gm->objectPooling[0].objectsPool.size(), 1u);
    std::string why;
    // The 0 is the argument for GetObjectFromPool and selects the single pool set up above; why
    // receives the reason if the binding fails.
    ASSERT_TRUE(gen->onWallDestroy.add(&gm->object(), "GameManager", "GetObjectFromPool", 0, &why)) << why;

    gen->Destruct(wall, 1); // still standing: nothing fires
    ASSERT_FALSE(gm->objectPooling[0].objectsPool[0]->activeSelf());
    gen->Destruct(wall, 2);
    tvx::Object* piece = gm->objectPooling[0].objectsPool[0].get();
    EXPECT_TRUE(piece->activeSelf());
    EXPECT_EQ(piece->position(), glm::vec3(-16, -16, 0));
    // Switched off by hand so that a second firing would show.
    piece->setActive(false);
    gen->Destruct(wall, 2); // already broken
    EXPECT_FALSE(piece->activeSelf());
}

TEST_F(WallHealth, ADestructBeforeAnyBuildDoesNothing) {
    // An empty table stands for the state before a build. The wall tile alone does not make a cell
    // breakable.
    gen->healthValues.clear();
    gen->Destruct(wall, 10);
    EXPECT_EQ(walls->getTile(wall), wallTile);
}

} // namespace
