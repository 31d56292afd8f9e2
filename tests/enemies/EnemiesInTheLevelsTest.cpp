// The enemies as the game scenes place them: spawned on the ground by the
// level's spawners, listed with the game manager, kept within its caps, and
// closing in on a player who stands still.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/ScoreManager.h"
#include "enemies/AI_movement.h"
#include "enemies/HealthScore.h"
#include "level/LevelGeneration.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/TileMap.h"
#include "support/GameFixture.h"

namespace {

// The parameter is the scene's number in the build list, so each test runs once per scene.
class EnemiesInTheLevels : public tvxtest::GameFixture, public ::testing::WithParamInterface<int> {
  public:
    EnemiesInTheLevels() : GameFixture(11) {}
    void SetUp() override {
        GameFixture::SetUp();
        ScoreManager::score = 0;
        // Scenes are loaded by number below, which needs the build list read first.
        ASSERT_TRUE(tvx::SceneManager::loadBuildList());
    }
    void TearDown() override {
        ScoreManager::score = 0;
        GameFixture::TearDown();
    }
    static std::vector<Tolvex::AI_movement*> enemies() {
        std::vector<Tolvex::AI_movement*> out;
        scene().findComponents(out);
        // A destroyed object can still be found in the scene until its removal is carried out.
        // Leaving such objects out keeps this list comparable with the manager's, which the tests
        // match by size.
        std::erase_if(out, [](const Tolvex::AI_movement* e) { return e->object().destroyPending(); });
        return out;
    }
};

TEST_P(EnemiesInTheLevels, WalkersAndBrutesWanderOnTheGroundWithinTheCapsAndCloseIn) {
    ASSERT_TRUE(tvx::SceneManager::loadScene(GetParam()));
    // The scene's components need frames to start up before the manager and the level can be
    // looked up.
    frames(2);
    Tolvex::GameManager* gm = Tolvex::GameManager::_gameManager.get();
    ASSERT_NE(gm, nullptr);
    Tolvex::LevelGeneration* gen = scene().findComponent<Tolvex::LevelGeneration>(true);
    ASSERT_NE(gen, nullptr);
    tvx::Object* player = scene().find("Player");
    ASSERT_NE(player, nullptr);

    // Let the first batches come, then stand the player where an enemy wanders.
    frames(30);
    ASSERT_FALSE(enemies().empty());
    const Tolvex::AI_movement* met = enemies().front();
    // The enemy has to outlast 180 frames before it is looked at again; the Ref can tell that it
    // is gone, where the plain pointer could not.
    const tvx::Ref<tvx::Object> metObject = &met->object();
    player->setPosition(met->object().position() + glm::vec3(0, 0.5f, 0));

    bool closedIn = false;
    size_t mostActive = 0;
    for (int f = 0; f < 1200; ++f) { // 20 seconds, the player standing still
        frames(1);
        // The caps are checked on every frame, so a list that goes over for a single frame is
        // caught too.
        ASSERT_LE(gm->activeEnemies.size(), size_t(gm->maxActiveEnemies));
        ASSERT_LE(gm->pursuitingEnemies.size(), size_t(gm->maxPersuitingEnemies));
        mostActive = std::max(mostActive, gm->activeEnemies.size());
        // At 60 frames a second, frame 180 is three seconds in. The enemy must by then be active
        // and still nearer to the player than its own radius.
        if (f == 180) {
            ASSERT_TRUE(metObject);
            const auto* e = metObject->getComponent<Tolvex::AI_movement>();
            EXPECT_EQ(e->_modes, Tolvex::activeMode) << "three seconds after the player came by";
            EXPECT_LT(glm::distance(e->object().position(), player->position()), e->radius);
        }
        for (const Tolvex::AI_movement* e : enemies()) {
            if (e->_modes == Tolvex::flyMode) continue; // flying, its shape off, over walls too
            // The enemy's centre is turned into a tile cell, so the test is that the centre is not
            // in a wall tile; the edge of its shape may overlap one.
            const tvx::Cell cell = gen->wallsMap->worldToCell(e->object().position());
            ASSERT_FALSE(gen->wallsMap->hasTile(cell))
                << e->object().name() << " inside a wall at frame " << f;
            // One enemy that is active and inside its radius on a single frame is enough to count
            // as closing in.
            if (e->_modes == Tolvex::activeMode &&
                glm::distance(e->object().position(), player->position()) < e->radius)
                closedIn = true;
        }
    }
    const auto all = enemies();
    int walkers = 0, brutes = 0;
    for (const Tolvex::AI_movement* e : all) {
        // Each comparison adds 1 when the name matches and 0 when it does not.
        walkers += e->object().name() == "Walker";
        brutes += e->object().name() == "Brute";
    }
    EXPECT_GE(walkers, 6);
    EXPECT_GE(brutes, 2);
    // A double entry would make the list longer than the number of living enemies, and a missed or
    // stale one would also break the match.
    EXPECT_EQ(gm->Enemies.size(), all.size()) << "every enemy listed once";
    EXPECT_EQ(gm->enemiesPositions.size(), all.size());
    // A peak above zero shows that the cap checks in the loop were tried on a list that really
    // filled.
    EXPECT_GT(mostActive, 0u);
    EXPECT_TRUE(closedIn) << "an enemy came into its close zone round the player";
}

TEST_P(EnemiesInTheLevels, AKillExplodesScoresAndLeavesTheLists) {
    ASSERT_TRUE(tvx::SceneManager::loadScene(GetParam()));
    frames(60);
    Tolvex::GameManager* gm = Tolvex::GameManager::_gameManager.get();
    ASSERT_NE(gm, nullptr);
    auto all = enemies();
    ASSERT_FALSE(all.empty());
    const size_t before = gm->Enemies.size();
    Tolvex::HealthScore* victim = all.front()->getComponent<Tolvex::HealthScore>();
    ASSERT_NE(victim, nullptr);
    // The value is read before the kill, because the victim may no longer exist once the frame has
    // run.
    const int value = victim->scoreValue;
    // Damage equal to the remaining health kills in one hit, whatever the enemy's type.
    victim->laserDamage(victim->health);
    // One frame carries out the removal, after which the list must be shorter by exactly one and
    // the score, zeroed in SetUp, equal to this one kill.
    frames(1);
    EXPECT_EQ(gm->Enemies.size(), before - 1);
    EXPECT_EQ(ScoreManager::score, value);
    ASSERT_NE(scene().find("Enemy Explosion"), nullptr);
    frames(40);
    EXPECT_EQ(scene().find("Enemy Explosion"), nullptr) << "the explosion clears itself away";
}

// The naming function calls number 2 Cave and any other number RandomWalk. A third scene added
// here needs a name of its own, since duplicate test names are rejected.
INSTANTIATE_TEST_SUITE_P(Scenes, EnemiesInTheLevels, ::testing::Values(2, 3),
                         [](const auto& info) { return info.param == 2 ? "Cave" : "RandomWalk"; });

} // namespace
