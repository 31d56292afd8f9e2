// Two fire inputs on one trigger, played from tests/weapons/replays/flame_mixed.json
// with the flamethrower chosen: Space held from frame 30 to 200 and a click of
// the left mouse button from frame 40 to 60 in between. Letting go of the
// mouse is not letting go of the trigger: the flames and their searing light
// pour until Space comes up, and stop with it. (They used to stop in the frame
// that applied the mouse's release, after which the frame count reads 61.)
#include <string>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ParticleSystem.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "support/ReplayFixture.h"
#include "weapons/Launcher.h"

namespace {

// The flamethrower's number as the menu stores it (its place on the panel).
constexpr int kFlamethrower = 6;
// The replay's frames.
constexpr int kPress = 30, kClick = 40, kClickUp = 60, kRelease = 200, kLast = 230;

using MixedFireReplay = tvxtest::ReplayFixture<tvxtest::LevelCase>;

TEST_P(MixedFireReplay, TheStreamRunsWhileAnyFireInputIsHeld) {
    const tvxtest::LevelCase& c = GetParam();
    tvx::Settings::set("weaponNumber" + std::to_string(kFlamethrower), 1);
    ASSERT_TRUE(start(c.scene, c.seed, false, tvxtest::replaysOf("weapons") + "flame_mixed.json"));
    tvx::Engine& engine = tvx::Engine::get();
    engine.frame(1.0f / 60.0f);
    const tvx::Object* player = Tolvex::GameManager::_player.get();
    ASSERT_NE(player, nullptr);
    const Tolvex::Launcher* launcher = player->getComponentInChildren<Tolvex::Launcher>(true);
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(launcher->object().activeInScene()) << "the flamethrower in hand";
    const tvx::ParticleSystem* flames = launcher->Flamethrower.get();
    const tvx::Object* light = launcher->WeaponToLaunch.get();
    ASSERT_NE(flames, nullptr);
    ASSERT_NE(light, nullptr);

    int flamesOut = 0, lightOut = 0, firstOut = -1;
    while (tvx::Time::frameCount() <= kLast) {
        // The frame whose input step applies the replay's events of this number.
        const int frame = tvx::Time::frameCount();
        engine.frame(1.0f / 60.0f);
        const bool pouring = frame >= kPress && frame < kRelease;
        if (pouring) {
            flamesOut += !flames->isPlaying();
            lightOut += !light->activeInScene();
            if (firstOut < 0 && !(flames->isPlaying() && light->activeInScene())) firstOut = frame;
        } else {
            EXPECT_FALSE(flames->isPlaying()) << "frame " << frame;
            EXPECT_FALSE(light->activeInScene()) << "frame " << frame;
        }
        if (frame == kClick + 5 || frame == kClickUp + 1 || frame == kRelease - 1) {
            EXPECT_TRUE(flames->isPlaying()) << "frame " << frame;
            EXPECT_TRUE(light->activeInScene()) << "frame " << frame;
        }
    }
    EXPECT_EQ(flamesOut, 0) << "frames between the press of Space and its release without flames, the first "
                            << firstOut;
    EXPECT_EQ(lightOut, 0) << "... without the light";
    EXPECT_GT(launcher->Ammo, 300.0f - 20.0f * float(kRelease - kPress + 1) / 60.0f)
        << "it burned only while it poured";
}

INSTANTIATE_TEST_SUITE_P(Scenes, MixedFireReplay,
                         ::testing::Values(tvxtest::LevelCase{"Cave", 2, 5},
                                           tvxtest::LevelCase{"Tunnels", 3, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
