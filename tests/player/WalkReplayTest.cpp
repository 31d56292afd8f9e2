// The walk replays in tests/player/replays through the game's own scenes: two
// seconds right, one second up, with the keys and with a finger on the
// movement stick. The state dump says where the player went.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "core/GameManager.h"
#include "level/LevelGeneration.h"
#include "platform/Dump.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "player/PlayerFixture.h"
#include "player/PlayerHealth.h"
#include "player/PlayersPath.h"
#include "support/ReplayFixture.h"

namespace {

struct WalkCase {
    const char* name;
    int scene;
    bool touch;
    uint64_t seed; // the level, and so where the player starts
};
void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

// Next to this file, so the README can point at the same scripts. Found from the
// tests' folder, not __FILE__, which a ccache base folder makes relative.
const std::string kReplays = tvxtest::replaysOf("player");

// The script's turning points: right from frame 30, up from 150, still from 210.
constexpr int kStart = 30, kTurn = 150, kStop = 210, kEnd = 240;
constexpr float kSpeed = 90; // moveSpeed 45 x 100 x 0.02, world units per second
constexpr uint32_t kAllButThePlayer = ~(1u << 8);

// Whether a wall or a prop stands right in front of the player's collider.
bool blocked(glm::vec3 player, glm::vec2 direction) {
    const tvx::Object* p = Tolvex::GameManager::_player.get();
    const tvx::CircleCollider* body = p ? p->getComponent<tvx::CircleCollider>() : nullptr;
    if (!body) return false;
    const glm::vec2 centre = glm::vec2(player) + body->offset;
    return bool(tvx::PhysicsWorld::get().circlecast(centre, body->radius, direction, 2.0f, kAllButThePlayer));
}

// Walked `distance` along `direction` at full speed for `seconds`, or less and
// then only because something solid is in the way.
void expectWalked(glm::vec3 from, glm::vec3 to, glm::vec2 direction, float seconds, const char* leg) {
    const float along = glm::dot(glm::vec2(to - from), direction);
    const float across = glm::length(glm::vec2(to - from) - along * direction);
    // A frame or two goes by while the input lands.
    EXPECT_LE(along, kSpeed * seconds + 1.0f) << leg;
    if (along < kSpeed * seconds - 4.0f) {
        EXPECT_TRUE(blocked(to, direction))
            << leg << ": stopped after " << along << " units with nothing in the way";
    }
    EXPECT_GT(along, 0.0f) << leg;
    EXPECT_LT(across, 2.0f) << leg;
}

glm::vec3 dumpedPosition(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return {o["position"][0], o["position"][1], o["position"][2]};
    ADD_FAILURE() << "no " << path << " in the dump";
    return glm::vec3(0);
}

using WalkReplay = tvxtest::ReplayFixture<WalkCase>;

TEST_P(WalkReplay, WalksRightThenUpAndStaysInTheLevel) {
    const WalkCase& c = GetParam();
    if (c.touch) aimAndFireByHand(); // the sticks aim and fire, as recorded
    ASSERT_TRUE(
        start(c.scene, c.seed, c.touch, kReplays + (c.touch ? "walk_touch.json" : "walk_keyboard.json")));

    glm::vec3 at[4];
    nlohmann::json dump;
    tvx::Engine& engine = tvx::Engine::get();
    for (int frame = 0; frame < kEnd; ++frame) {
        engine.frame(1.0f / 60.0f);
        const int done = frame + 1;
        if (done == kStart || done == kTurn || done == kStop || done == kEnd) {
            dump = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
            at[done == kStart  ? 0
               : done == kTurn ? 1
               : done == kStop ? 2
                               : 3] = dumpedPosition(dump, "Player");
        }
        // Inside the level on every frame, from the first one on.
        auto* gm = Tolvex::GameManager::_gameManager.get();
        ASSERT_TRUE(gm);
        const Tolvex::LevelGeneration* level = gm->levelGeneration.get();
        const tvx::Object* player = gm->player.get();
        ASSERT_TRUE(level && player);
        if (!player->activeInScene()) continue;
        const glm::vec3 p = player->position();
        EXPECT_GE(p.x, level->minimumX) << "frame " << frame;
        EXPECT_LE(p.x, level->maximumX) << "frame " << frame;
        EXPECT_GE(p.y, level->minimumY) << "frame " << frame;
        EXPECT_LE(p.y, level->maximumY) << "frame " << frame;
    }
    EXPECT_EQ(dump["statics"]["GameManager.Mobile"], c.touch);

    // The scene wired the prefabs together.
    const tvx::Object* player = Tolvex::GameManager::_player.get();
    ASSERT_TRUE(player);
    const auto* health = player->getComponent<PlayerHealth>();
    ASSERT_TRUE(health);
    EXPECT_TRUE(health->HealthImage);
    EXPECT_TRUE(health->DeathText);
    EXPECT_EQ(health->sceneNumber, c.scene) << "death starts the same level again";
    const auto* move = player->getComponent<Tolvex::PlayerMovement>();
    ASSERT_TRUE(move);
    EXPECT_EQ(move->mobile, c.touch);
    EXPECT_TRUE(move->rt) << "the aiming knob, for touch facing";
    EXPECT_TRUE(move->_camM);
    const tvx::Object* sticks = tvx::Engine::get().scene().find("Touch Controls", true);
    ASSERT_TRUE(sticks);
    EXPECT_EQ(sticks->activeSelf(), c.touch);
    const auto* trail = player->getComponent<PlayersPath>();
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->tir.size(), size_t(trail->queueMax - 1)) << "the trail is full after four seconds";

    expectWalked(at[0], at[1], {1, 0}, 2.0f, "right");
    expectWalked(at[1], at[2], {0, 1}, 1.0f, "up");
    EXPECT_NEAR(glm::length(at[3] - at[2]), 0.0f, 0.5f) << "standing still after the script";
    EXPECT_EQ(at[3].z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(BothLevels, WalkReplay,
                         // Seed 5 puts a wall in the cave's way up; seed 35 leaves the random
                         // walk's way open.
                         ::testing::Values(WalkCase{"CaveKeys", 2, false, 5},
                                           WalkCase{"CaveTouch", 2, true, 5},
                                           WalkCase{"RandomWalkKeys", 3, false, 35},
                                           WalkCase{"RandomWalkTouch", 3, true, 35}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
