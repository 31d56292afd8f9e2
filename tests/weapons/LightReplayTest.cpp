// The flamethrower's searing light in the game's own scenes, played from the
// light replays in tests/weapons/replays: the trigger held from frame 30 to
// 200, let go, held again from 260 until the counter runs dry (with the
// trigger still held) and let go at 1050. The light is on exactly while the
// flames pour; an enemy set down in its cone is burned by it, and one set down
// there while the trigger is released is not.
#include <algorithm>
#include <cstdio>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "enemies/AI_movement.h"
#include "enemies/HealthScore.h"
#include "hazards/ParticleCollisionDamage.h"
#include "hazards/ZoneDamage.h"
#include "platform/Dump.h"
#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "support/ReplayFixture.h"
#include "support/WeaponNumbers.h"
#include "weapons/Launcher.h"

namespace {

struct LightCase {
    const char* name;
    int scene;
    bool touch;
    uint64_t seed;
};
void PrintTo(const LightCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr int kPress = 30, kRelease = 200, kPressAgain = 260, kLetGo = 1050, kFrames = 1080;
// Frames in which an enemy is held in the cone: while the light is on, and
// while the trigger is released.
constexpr int kHeldOnFrom = 120, kHeldOffFrom = 215, kHeld = 24;

using LightReplay = tvxtest::ReplayFixture<LightCase>;

// The nearest enemy alive to `at`.
Tolvex::HealthScore* nearestEnemy(glm::vec3 at) {
    std::vector<Tolvex::HealthScore*> enemies;
    tvx::Engine::get().scene().findComponents(enemies);
    Tolvex::HealthScore* best = nullptr;
    for (Tolvex::HealthScore* e : enemies)
        if (e->health > 0 && !e->object().destroyPending() &&
            (!best ||
             glm::distance(e->object().position(), at) < glm::distance(best->object().position(), at)))
            best = e;
    return best;
}

TEST_P(LightReplay, TheLightBurnsWhatIsInItsConeWhileTheTriggerIsHeldAndGoesOffWithTheFlames) {
    const LightCase& c = GetParam();
    tvx::Settings::set("weaponNumber" + std::to_string(tvxtest::weaponNumber("Flamethrower")), 1);
    if (c.touch) aimAndFireByHand(); // the sticks aim and fire, as recorded
    ASSERT_TRUE(
        start(c.scene, c.seed, c.touch,
              tvxtest::replaysOf("weapons") + (c.touch ? "light_touch.json" : "light_keyboard.json")));
    tvx::Engine& engine = tvx::Engine::get();
    engine.frame(1.0f / 60.0f);
    const tvx::Object* player = Tolvex::GameManager::_player.get();
    ASSERT_NE(player, nullptr);
    Tolvex::Launcher* launcher = player->getComponentInChildren<Tolvex::Launcher>(true);
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(launcher->isLight);
    tvx::Object* light = launcher->WeaponToLaunch.get();
    ASSERT_NE(light, nullptr);
    ASSERT_NE(light->getComponent<Tolvex::ZoneDamage>(), nullptr);
    const tvx::ParticleSystem* flames = launcher->Flamethrower.get();
    ASSERT_NE(flames, nullptr);
    // At point blank the flames burn a brute down in a frame; tamed here, what
    // burns the enemy held in the cone is the light alone.
    auto* flameDamage = flames->object().getComponent<Tolvex::ParticleCollisionDamage>();
    ASSERT_NE(flameDamage, nullptr);
    flameDamage->damage = 0;

    const auto lightHits = [] {
        return tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber())["flames"][0]["lightHits"]
            .get<int>();
    };
    int mismatched = 0, onFrames = 0, dryAt = -1;
    int hitsWhileOn = 0, hitsWhileOff = 0, healthBefore = 0, healthAfter = 0;
    tvx::Ref<Tolvex::HealthScore> held;
    for (int frame = 1; frame < kFrames; ++frame) {
        // Set down 14 units before the nozzle, where the flames have not yet spread.
        const bool holdOn = frame >= kHeldOnFrom && frame < kHeldOnFrom + kHeld;
        const bool holdOff = frame >= kHeldOffFrom && frame < kHeldOffFrom + kHeld;
        if (holdOn || holdOff) {
            if (frame == kHeldOnFrom || frame == kHeldOffFrom) {
                held = nearestEnemy(player->position());
                ASSERT_TRUE(held) << "frame " << frame;
                if (frame == kHeldOnFrom) healthBefore = held->health;
                (frame == kHeldOnFrom ? hitsWhileOn : hitsWhileOff) = -lightHits();
            }
            if (Tolvex::HealthScore* h = held.get())
                h->object().setPosition(light->transformPoint({0, 14, 0}));
        }
        engine.frame(1.0f / 60.0f);
        if (frame == kHeldOnFrom + kHeld - 1) {
            hitsWhileOn += lightHits();
            ASSERT_TRUE(held) << "alive";
            healthAfter = held->health;
            EXPECT_EQ(healthAfter, healthBefore - 3 * hitsWhileOn) << "3 a burn, from the light alone";
        }
        if (frame == kHeldOffFrom + kHeld - 1) hitsWhileOff += lightHits();
        // The light follows the flames: on while they pour, off when they stop.
        onFrames += light->activeInScene();
        mismatched += light->activeInScene() != flames->isPlaying();
        if (frame > kPressAgain + 10 && dryAt < 0 && !light->activeInScene()) dryAt = frame;
        if (frame == (kPress + kRelease) / 2) {
            EXPECT_TRUE(light->activeInScene());
        }
        if (frame == kRelease + 5) {
            EXPECT_FALSE(light->activeInScene()) << "let go";
        }
        if (frame == kPressAgain + 5) {
            EXPECT_TRUE(light->activeInScene()) << "pressed again";
        }
    }
    std::printf("[ %s ] light on for %d frames, dry at frame %d; %d burns in the cone while on (health %d to "
                "%d), %d while off\n",
                c.name, onFrames, dryAt, hitsWhileOn, healthBefore, healthAfter, hitsWhileOff);
    EXPECT_EQ(mismatched, 0) << "frames with the light and the flames out of step";
    EXPECT_GE(hitsWhileOn, kHeld / 12 - 1) << "a burn every 0.2 s";
    EXPECT_GE(hitsWhileOn, 1);
    EXPECT_EQ(hitsWhileOff, 0) << "the light is off while the trigger is released";
    // 300 units at 20 a second: 170 frames of fire before the release, the
    // rest of 15 s after the second press, the trigger still held when it runs dry.
    EXPECT_NEAR(dryAt, kPressAgain + (15 * 60 - (kRelease - kPress)), 3);
    EXPECT_LT(dryAt, kLetGo);
    EXPECT_NEAR(onFrames, 15 * 60, 4);
    const nlohmann::json dump = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
    EXPECT_EQ(dump["flames"][0]["light"], false);
    EXPECT_LE(dump["player"]["ammo"]["Flamethrower"].get<float>(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LightReplay,
                         ::testing::Values(LightCase{"CaveKeyboard", 2, false, 5},
                                           LightCase{"TunnelsTouch", 3, true, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
