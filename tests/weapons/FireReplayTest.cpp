// The fire replays in tests/weapons/replays through the game's own scenes: the
// player holds the machine gun, fires at the wall above it for five seconds,
// with the fire key (the mouse aiming) and with the aiming stick, and the wall
// gives: fewer intact wall cells at the end than at the start.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "core/GameManager.h"
#include "level/LevelGeneration.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "player/PlayerFixture.h"
#include "support/ReplayFixture.h"
#include "weapons/MachineGun.h"
#include "weapons/WeaponHolder.h"

namespace {

struct FireCase {
    const char* name;
    int scene;
    bool touch;
    uint64_t seed;
};
void PrintTo(const FireCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kReplays = tvxtest::replaysOf("weapons");

// The trigger goes down at frame 30 and up at frame 330.
constexpr int kStart = 30, kEnd = 330;

using FireReplay = tvxtest::ReplayFixture<FireCase>;

TEST_P(FireReplay, TheMachineGunBreaksTheWallItFiresAt) {
    const FireCase& c = GetParam();
    if (c.touch) aimAndFireByHand(); // the sticks aim and fire, as recorded
    ASSERT_TRUE(
        start(c.scene, c.seed, c.touch, kReplays + (c.touch ? "fire_touch.json" : "fire_keyboard.json")));

    tvx::Engine& engine = tvx::Engine::get();
    size_t wallsBefore = 0;
    for (int frame = 0; frame < kEnd + 2; ++frame) { // two more: the release lands
        engine.frame(1.0f / 60.0f);
        if (frame + 1 == kStart) {
            const auto* gm = Tolvex::GameManager::_gameManager.get();
            ASSERT_TRUE(gm && gm->levelGeneration);
            wallsBefore = gm->levelGeneration->healthValues.size();
        }
    }
    const auto* gm = Tolvex::GameManager::_gameManager.get();
    ASSERT_TRUE(gm);
    const size_t wallsAfter = gm->levelGeneration->healthValues.size();
    EXPECT_GT(wallsBefore, 0u);
    EXPECT_LT(wallsAfter, wallsBefore) << "no wall cell broke";

    // The prefabs wired the gun to its mount, the controls and the camera.
    const tvx::Object* player = Tolvex::GameManager::_player.get();
    ASSERT_TRUE(player);
    const auto* holder = player->getComponentInChildren<Tolvex::weaponHolder>();
    const auto* gun = player->getComponentInChildren<Tolvex::MachineGun>();
    ASSERT_TRUE(holder && gun);
    EXPECT_TRUE(holder->weap);
    EXPECT_TRUE(holder->sight);
    EXPECT_EQ(gun->holder.get(), holder);
    EXPECT_TRUE(gun->camShake);
    EXPECT_EQ(gun->mobile, c.touch);
    if (c.touch) {
        EXPECT_TRUE(gun->rt);
        EXPECT_TRUE(gun->m_Button);
    }
    EXPECT_GE(gun->bullets.objects.size(), size_t(gun->bullets.amount));
    EXPECT_FALSE(gun->shot) << "the trigger was let go";
    for (const auto& l : tvx::log::lines())
        EXPECT_EQ(l.text.find("Prefab Needed!"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothLevels, FireReplay,
                         ::testing::Values(FireCase{"CaveKeys", 2, false, 5},
                                           FireCase{"CaveTouch", 2, true, 5},
                                           FireCase{"WalkKeys", 3, false, 35},
                                           FireCase{"WalkTouch", 3, true, 35}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
