// The grenade launcher and the rockets fired in the game's own levels, each
// alone in the loadout beside the machine gun, by the fire key with the mouse
// held on one spot for ten seconds: once at the rock above the player, once
// into the open where the enemies come from. The state dump shows wall cells
// broken and enemies killed.
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/StoredKeys.h"
#include "platform/Assets.h"
#include "platform/Dump.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "support/ReplayFixture.h"
#include "support/WeaponNumbers.h"

namespace {

struct ExplosiveCase {
    const char* name;
    const char* weapon; // the panel entry, and the weapon in hand
    int scene;
    uint64_t seed;
    const char* replay;
    bool atTheWall; // else at the enemies
};
void PrintTo(const ExplosiveCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kReplays = tvxtest::replaysOf("weapons");
constexpr int kFrames = 600;    // the trigger is held from frame 30
constexpr int kBeforeFire = 25; // the level is built, nothing fired yet

int wallCells(const nlohmann::json& dump) {
    return dump["walls"][0]["cells"].get<int>();
}

using ExplosiveReplay = tvxtest::ReplayFixture<ExplosiveCase>;

TEST_P(ExplosiveReplay, TheWeaponBreaksWallsOrKillsEnemies) {
    const ExplosiveCase& c = GetParam();
    const int n = tvxtest::weaponNumber(c.weapon);
    ASSERT_GT(n, 0) << c.weapon << " is not on the weapon panel";
    tvx::Settings::set(Tolvex::StoredKeys::weaponNumber(n), 1);
    ASSERT_TRUE(start(c.scene, c.seed, false, kReplays + c.replay));

    tvx::Engine& engine = tvx::Engine::get();
    for (int frame = 0; frame < kBeforeFire; ++frame)
        engine.frame(1.0f / 60.0f);
    const nlohmann::json before = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
    for (int frame = kBeforeFire; frame < kFrames; ++frame)
        engine.frame(1.0f / 60.0f);
    const nlohmann::json after = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());

    EXPECT_EQ(after["player"]["weapon"], c.weapon);
    const int spent =
        before["player"]["ammo"][c.weapon].get<int>() - after["player"]["ammo"][c.weapon].get<int>();
    EXPECT_GT(spent, 5) << "fired all the time the trigger was held";
    const int broken = wallCells(before) - wallCells(after);
    const int killed = after["enemies"]["killed"].get<int>();
    std::printf("[ %s ] %d shots, %d wall cells broken, %d enemies killed\n", c.name, spent, broken, killed);
    // Still in the air at the end, the trigger being held.
    const char* flying = std::string_view(c.weapon) == "Rockets" ? "rockets" : "grenades";
    EXPECT_GT(after["explosives"][flying].get<int>(), 0);
    if (c.atTheWall)
        EXPECT_GE(broken, 3) << "a tunnel into the rock";
    else
        EXPECT_GE(killed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    BothLevels, ExplosiveReplay,
    ::testing::Values(
        ExplosiveCase{"GrenadesAtTheCaveWall", "Grenade Launcher", 2, 5, "explosives_wall.json", true},
        ExplosiveCase{"GrenadesAtTheCaveEnemies", "Grenade Launcher", 2, 5, "explosives_enemies.json", false},
        ExplosiveCase{"GrenadesAtTheTunnelWall", "Grenade Launcher", 3, 35, "explosives_wall.json", true},
        ExplosiveCase{"GrenadesAtTheTunnelEnemies", "Grenade Launcher", 3, 35, "explosives_enemies.json",
                      false},
        ExplosiveCase{"RocketsAtTheCaveWall", "Rockets", 2, 5, "explosives_wall.json", true},
        ExplosiveCase{"RocketsAtTheCaveEnemies", "Rockets", 2, 5, "explosives_enemies.json", false},
        ExplosiveCase{"RocketsAtTheTunnelWall", "Rockets", 3, 35, "explosives_wall.json", true},
        ExplosiveCase{"RocketsAtTheTunnelEnemies", "Rockets", 3, 35, "explosives_enemies.json", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
