// The laser and the lightning bolt in the game's own scenes, chosen as the
// selection menu would (their stored key), with the replays the machine gun
// uses: five seconds at the wall above the player (fire_*.json) and fifteen
// with the enemies closing in (kill_*.json), by keyboard in the cave and by
// touch in the tunnels. The dump shows the weapon in hand, its rounds spent,
// and walls broken or enemies killed.
#include <algorithm>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "app/GameDump.h"
#include "core/GameManager.h"
#include "core/ScoreManager.h"
#include "core/StoredKeys.h"
#include "enemies/EnemyWeaponTrigger.h"
#include "platform/Dump.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "player/PlayerHealth.h"
#include "support/ReplayFixture.h"
#include "weapons/LaserLauncher.h"

namespace {

struct HitScanCase {
    const char* name;
    int weaponNumber; // the stored key the menu would leave
    const char* weapon;
    int rounds; // on the panel at the start
    int scene;
    bool touch;
    const char* replay;
    bool atEnemies; // the kill replays; else the wall ones
    static uint64_t seed() { return 5; }
};
void PrintTo(const HitScanCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kReplays = tvxtest::replaysOf("weapons");

using HitScanReplay = tvxtest::ReplayFixture<HitScanCase>;

TEST_P(HitScanReplay, TheChosenWeaponBreaksWallsOrKillsEnemies) {
    const HitScanCase& c = GetParam();
    tvx::Settings::set(Tolvex::StoredKeys::weaponNumber(c.weaponNumber), 1);
    if (c.touch) aimAndFireByHand(); // the sticks aim and fire, as recorded
    ASSERT_TRUE(start(c.scene, c.seed(), c.touch, kReplays + c.replay));
    const int frames = c.atEnemies ? 920 : 332;
    tvx::Engine& engine = tvx::Engine::get();
    size_t wallsBefore = 0;
    for (int frame = 0; frame < frames; ++frame) {
        engine.frame(1.0f / 60.0f);
        if (frame + 1 == 30)
            wallsBefore = Tolvex::GameManager::_gameManager->levelGeneration->healthValues.size();
    }
    const nlohmann::json dump = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
    EXPECT_EQ(dump["player"]["weapon"], c.weapon);
    const int left = dump["player"]["ammo"][c.weapon].get<int>();
    EXPECT_LT(left, c.rounds) << "the weapon fired";
    const size_t wallsAfter = dump["walls"][0]["cells"].get<size_t>();
    std::printf("[ %s ] %d rounds spent, %zu wall cells broken, %d killed\n", c.name, c.rounds - left,
                wallsBefore - wallsAfter, dump["enemies"]["killed"].get<int>());
    if (c.atEnemies) {
        EXPECT_GE(dump["enemies"]["killed"].get<int>(), 1);
        EXPECT_GT(dump["score"].get<int>(), 0);
    } else {
        EXPECT_LT(wallsAfter, wallsBefore) << "no wall cell broke";
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothLevels, HitScanReplay,
    ::testing::Values(
        HitScanCase{"LaserWallCave", 3, "Laser", 80, 2, false, "fire_keyboard.json", false},
        HitScanCase{"LaserWallTunnels", 3, "Laser", 80, 3, true, "fire_touch.json", false},
        HitScanCase{"LaserEnemiesCave", 3, "Laser", 80, 2, false, "kill_keyboard.json", true},
        HitScanCase{"LaserEnemiesTunnels", 3, "Laser", 80, 3, true, "kill_touch.json", true},
        HitScanCase{"LightningWallCave", 4, "Lightning", 50, 2, false, "fire_keyboard.json", false},
        HitScanCase{"LightningWallTunnels", 4, "Lightning", 50, 3, true, "fire_touch.json", false},
        HitScanCase{"LightningEnemiesCave", 4, "Lightning", 50, 2, false, "kill_keyboard.json", true},
        HitScanCase{"LightningEnemiesTunnels", 4, "Lightning", 50, 3, true, "kill_touch.json", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct ZapperCase {
    const char* name;
    int scene;
};
void PrintTo(const ZapperCase& c, std::ostream* os) {
    *os << c.name;
}
using ZapperInLevel = tvxtest::ReplayFixture<ZapperCase>;

// The zappers come five seconds in; the player, put down beside one, is shot.
TEST_P(ZapperInLevel, ZappersArriveAndLaserThePlayerWhoComesNear) {
    const ZapperCase& c = GetParam();
    ASSERT_TRUE(start(c.scene, 5, false, kReplays + "fire_keyboard.json"));
    tvx::Engine& engine = tvx::Engine::get();
    std::vector<Tolvex::LaserLauncher*> lasers;
    for (int frame = 0; frame < 420 && lasers.empty(); ++frame) {
        engine.frame(1.0f / 60.0f);
        engine.scene().findComponents(lasers, true);
        std::erase_if(lasers, [](auto* l) { return l->_target != Tolvex::target::player; });
    }
    ASSERT_FALSE(lasers.empty()) << "no zapper came";
    Tolvex::LaserLauncher* laser = lasers.front();
    EXPECT_TRUE(laser->object().getComponent<Tolvex::EnemyWeaponTrigger>());
    EXPECT_EQ(laser->layers & (1u << 9), 0u) << "never its own kind";
    tvx::Object* zapper = &laser->object();
    while (zapper->parent() && zapper->parent()->name() != "Spawned Objects")
        zapper = zapper->parent();
    EXPECT_EQ(zapper->prefabFile(), "prefabs/enemies/zapper.json");

    tvx::Object* player = Tolvex::GameManager::_player.get();
    const auto* health = player->getComponent<PlayerHealth>();
    const float before = health->health;
    int firstHit = -1;
    for (int frame = 0; frame < 600 && firstHit < 0; ++frame) {
        // Kept beside it (a step to the right), wherever it wanders.
        player->setPosition(zapper->position() + glm::vec3(24, 0, 0));
        engine.frame(1.0f / 60.0f);
        if (health->health < before) firstHit = frame;
    }
    EXPECT_GE(firstHit, 0) << "the zapper never fired";
    EXPECT_TRUE(laser->g) << "a beam was shown";
    std::printf("[ %s ] the zapper's first hit after %d frames beside it\n", c.name, firstHit);
}

INSTANTIATE_TEST_SUITE_P(BothLevels, ZapperInLevel,
                         ::testing::Values(ZapperCase{"Cave", 2}, ZapperCase{"Tunnels", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
