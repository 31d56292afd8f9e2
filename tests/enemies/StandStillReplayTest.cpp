// tests/enemies/replays/stand_still.json through both game scenes: the player
// never moves, the enemies round it close in, the shooters among them turn
// and fire, and their bullets cost the player health, one for each hit.
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "core/DamageReceiver.h"
#include "core/GameManager.h"
#include "platform/Dump.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "player/PlayerFixture.h"
#include "player/PlayerHealth.h"
#include "support/ReplayFixture.h"

namespace {

struct StandCase {
    const char* name;
    int scene;
    uint64_t seed; // a level that starts the player with a shooter nearby
};
void PrintTo(const StandCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kReplays = tvxtest::replaysOf("enemies");

constexpr int kFrames = 900; // fifteen seconds

using StandStillReplay = tvxtest::ReplayFixture<StandCase>;

TEST_P(StandStillReplay, AnEnemyClosesInAndItsBulletsHurtThePlayer) {
    const StandCase& c = GetParam();
    ASSERT_TRUE(start(c.scene, c.seed, false, kReplays + "stand_still.json"));

    tvx::Engine& engine = tvx::Engine::get();
    engine.frame(1.0f / 60.0f);
    const tvx::Object* player = Tolvex::GameManager::_player.get();
    ASSERT_TRUE(player);
    const auto* health = player->getComponent<PlayerHealth>();
    ASSERT_TRUE(health);
    float last = health->startHealth;
    int firstHit = -1;
    for (int frame = 1; frame < kFrames; ++frame) {
        engine.frame(1.0f / 60.0f);
        // Health only falls, a whole bullet at a time.
        ASSERT_LE(health->health, last) << "frame " << frame;
        ASSERT_EQ(health->health, std::floor(health->health)) << "frame " << frame;
        if (health->health < last && firstHit < 0) firstHit = frame;
        last = health->health;
    }
    EXPECT_GE(firstHit, 0) << "no enemy bullet struck the standing player in " << kFrames << " frames";
    EXPECT_LT(health->health, health->startHealth);
    EXPECT_GT(health->health, 0.0f) << "a few bullets, not a death";
    std::printf("[ %s ] first hit at frame %d, health %.0f of %.0f after %d frames\n", c.name, firstHit,
                health->health, health->startHealth, kFrames);

    // The state dump says the same.
    const nlohmann::json dump = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
    EXPECT_EQ(dump["player"]["health"].get<float>(), health->health);
    EXPECT_TRUE(dump["player"]["alive"].get<bool>());
    // Every hit is heard: the scene keeps the player prefab's sounds.
    EXPECT_GT(dump["sounds"]["played"].value("player_hurt", 0), 0) << dump["sounds"].dump();
    EXPECT_FALSE(tvx::log::contains("as written here, leaves out"))
        << "the scene drops a prefab's list entries";

    // The bullets came from a gun's own pool beside the game's other pools.
    const Tolvex::GameManager* gm = Tolvex::GameManager::_gameManager.get();
    ASSERT_TRUE(gm && gm->PoolParent);
    bool pooled = false;
    for (const tvx::Object* child : gm->PoolParent.get()->children())
        pooled |= child->name() == "Enemy bullets" && !child->children().empty();
    EXPECT_TRUE(pooled);
}

// A death in the level: its sound is heard, and the dump tells the hurt
// effects' state.
TEST_P(StandStillReplay, ADeathIsHeardAndTheDumpTellsIt) {
    const StandCase& c = GetParam();
    ASSERT_TRUE(start(c.scene, c.seed, false, kReplays + "stand_still.json"));
    tvx::Engine& engine = tvx::Engine::get();
    for (int i = 0; i < 30; ++i) // the camera comes to the player, so its sounds are heard
        engine.frame(1.0f / 60.0f);
    tvx::Object* player = Tolvex::GameManager::_player.get();
    ASSERT_TRUE(player);
    const glm::vec2 beside = glm::vec2(player->position()) + glm::vec2(40, 0);
    Tolvex::dealDamage(*player, 80, {"Laser", "Enemy", beside});
    engine.frame(1.0f / 60.0f);
    nlohmann::json dump = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
    EXPECT_EQ(dump["player"]["hurtFlash"], 2);
    EXPECT_EQ(dump["player"]["lowHealth"], true);
    for (int i = 0; i < 20; ++i) // past the hurt sound's shortest gap
        engine.frame(1.0f / 60.0f);
    Tolvex::dealDamage(*player, 80, {"Laser", "Enemy", beside});
    for (int i = 0; i < 3; ++i)
        engine.frame(1.0f / 60.0f);
    dump = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
    EXPECT_FALSE(dump["player"]["alive"].get<bool>());
    EXPECT_EQ(dump["sounds"]["played"].value("player_death", 0), 1) << dump["sounds"].dump();
    EXPECT_EQ(dump["sounds"]["played"].value("player_hurt", 0), 2);
    int bodies = 0;
    for (const auto& o : dump["objects"])
        bodies += o["path"] == "Fallen Player";
    EXPECT_EQ(bodies, 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, StandStillReplay,
                         ::testing::Values(StandCase{"Cave", 2, 5}, StandCase{"RandomWalk", 3, 35}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
