// The settings panel's choices reach a level as it wakes.
#include <gtest/gtest.h>

#include <optional>

#include "core/PlayerPreferences.h"
#include "core/StoredKeys.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "player/CameraShake.h"
#include "player/PlayerFixture.h"
#include "player/StickBase.h"
#include "support/GameFixture.h"
#include "weapons/WeaponHolder.h"

namespace {

namespace PP = Tolvex::PlayerPreferences;

// Clears the stored preferences, the player's slots and two static switches around each test,
// since these live outside the engine and a fresh engine would not reset them.
class ApplyPreferencesTest : public tvxtest::GameFixture {
  protected:
    ApplyPreferencesTest() : GameFixture(5) {}
    void SetUp() override {
        GameFixture::SetUp();
        playertest::resetPlayerSlots();
        tvx::Preferences::resetInMemory();
        std::string error;
        // The build list has to be loaded after GameFixture::SetUp() has registered the components
        // and before a test asks for a scene by its number. A failure ends the test here with the
        // loader's message.
        ASSERT_TRUE(tvx::SceneManager::loadBuildList(&error)) << error;
    }
    void TearDown() override {
        tvx::Preferences::resetInMemory();
        // Both switches are statics that a level sets from the preferences. They go back to the
        // values the first test expects of an untouched game, so the order of the tests does not
        // matter.
        Tolvex::CameraShake::shakeOn = true;
        StickBase::floating = false;
        playertest::resetPlayerSlots();
        GameFixture::TearDown();
    }
};

TEST_F(ApplyPreferencesTest, WithNothingChosenTheLevelPlaysAsDesigned) {
    ASSERT_TRUE(tvx::SceneManager::loadScene(2));
    frames(2);
    EXPECT_TRUE(Tolvex::CameraShake::shakeOn);
    EXPECT_FALSE(StickBase::floating);
    auto* holder = scene().findComponent<Tolvex::weaponHolder>(true);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->AIMMode, Tolvex::Aim::none);
    EXPECT_FALSE(holder->autoFire);
}

TEST_F(ApplyPreferencesTest, TouchPlayAimsAtTheNearestAndFiresByItselfUntilThePlayerChooses) {
    struct Case {
        const char* name;
        std::optional<int> aimAssist, autoFire; // stored, or not chosen
        Tolvex::Aim aim;
        bool fires;
    } cases[] = {
        {"nothing chosen", {}, {}, Tolvex::Aim::FindClosestTarget, true},
        {"both off", int(Tolvex::Aim::none), 0, Tolvex::Aim::none, false},
        {"random, auto-fire off", int(Tolvex::Aim::ChooseRandomTarget), 0, Tolvex::Aim::ChooseRandomTarget,
         false},
        {"aim off, auto-fire left", int(Tolvex::Aim::none), {}, Tolvex::Aim::none, true},
    };
    // An empty optional means that the key is not stored at all, which differs from a stored 0. In
    // the last case only aim assist is stored, so auto-fire still falls back to the touch default
    // and stays on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the choices of the case before. Without it "aim off, auto-fire left" would still
        // find the auto-fire value 0 stored by the third case.
        tvx::Preferences::resetInMemory();
        if (c.aimAssist) tvx::Preferences::set(PP::aimAssistKey, *c.aimAssist);
        if (c.autoFire) tvx::Preferences::set(PP::autoFireKey, *c.autoFire);
        tvx::Settings::set(Tolvex::StoredKeys::mobile, 1); // as the menu's touch toggle leaves it
        ASSERT_TRUE(tvx::SceneManager::loadScene(3));
        frames(2);
        auto* holder = scene().findComponent<Tolvex::weaponHolder>(true);
        ASSERT_TRUE(holder);
        EXPECT_EQ(holder->AIMMode, c.aim);
        EXPECT_EQ(holder->autoFire, c.fires);
    }
}

TEST_F(ApplyPreferencesTest, ShakeAimAssistAndFloatingSticksTakeEffectInBothLevels) {
    tvx::Preferences::set(PP::screenShakeKey, 0);
    tvx::Preferences::set(PP::aimAssistKey, int(Tolvex::Aim::ChooseRandomTarget));
    tvx::Preferences::set(PP::floatingSticksKey, 1);
    // The preferences are stored once and must survive the first level to reach the second. The
    // loop variable hides the fixture's scene(), hence this->scene() below.
    for (int scene : {2, 3}) {
        ASSERT_TRUE(tvx::SceneManager::loadScene(scene));
        frames(2);
        EXPECT_FALSE(Tolvex::CameraShake::shakeOn) << scene;
        EXPECT_TRUE(StickBase::floating) << scene;
        auto* holder = this->scene().findComponent<Tolvex::weaponHolder>(true);
        ASSERT_TRUE(holder) << scene;
        EXPECT_EQ(holder->AIMMode, Tolvex::Aim::ChooseRandomTarget) << scene;
        auto* shake = this->scene().findComponent<Tolvex::CameraShake>(true);
        ASSERT_TRUE(shake) << scene;
        shake->ShakeCamera(1.0f, 1.0f);
        // The timer is still below zero right after a shake of 1.0 was asked for, so the request
        // never started it.
        EXPECT_LT(shake->shakeTimer, 0.0f) << "a shake request is ignored";
    }
}

} // namespace
