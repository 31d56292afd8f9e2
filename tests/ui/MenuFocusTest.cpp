// The selection menu played with keys alone: the focus moves with the arrows
// and the d-pad, Return and A work the focused widget, the settings panel
// takes the keys while it is open and Escape closes it.
#include <string>

#include <gtest/gtest.h>

#include "ads/HouseAds.h"
#include "core/PlayerPreferences.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"
#include "player/PlayerFixture.h"
#include "support/GameFixture.h"
#include "ui/MenuFocus.h"

namespace {

class MenuFocusTest : public tvxtest::GameFixture {
  protected:
    MenuFocusTest() : GameFixture(5) {}
    void SetUp() override {
        GameFixture::SetUp();
        playertest::resetPlayerSlots();
        tvx::Preferences::resetInMemory();
        std::string error;
        ASSERT_TRUE(tvx::SceneManager::loadBuildList(&error)) << error;
    }
    void TearDown() override {
        tvx::Preferences::resetInMemory();
        playertest::resetPlayerSlots();
        GameFixture::TearDown();
    }
    void openMenu() {
        // Scene 1 is the menu. The two frames let it wake and settle its first focus before a test
        // sends a key.
        ASSERT_TRUE(tvx::SceneManager::loadScene(1));
        frames(2);
    }
    static void press(const char* key) {
        // One frame sees the key down and the next sees it up. Without the release, pressing the
        // same key again, as in four Downs in a row, would not count as a new press.
        tvx::Input::feedKey(key, true);
        frames(1);
        tvx::Input::feedKey(key, false);
        frames(1);
    }
    // The path of the widget the menu that takes the keys has in focus.
    std::string focused(const char* menu = "Menu/Canvas") {
        const MenuFocus* m = scene().find(menu)->getComponent<MenuFocus>();
        const tvx::Selectable* s = m ? m->focused.get() : nullptr;
        // An empty path stands for a menu with no MenuFocus or with nothing in focus, so a
        // comparison fails with a readable message.
        return s ? s->object().path() : "";
    }
    // Gives null when the object or the component is absent, so a test should check the result
    // before relying on it.
    template <class T> T* widget(const std::string& path) {
        tvx::Object* o = scene().find(path, true);
        return o ? o->getComponent<T>() : nullptr;
    }
};

TEST_F(MenuFocusTest, ArrowsAndTheDpadMoveTheFocusAndReturnOrAWorkIt) {
    openMenu();
    EXPECT_EQ(focused(), "Menu/Canvas/Weapon 1");
    EXPECT_TRUE(scene().find("Menu/Canvas/Focus")->activeSelf()) << "the focus is seen";
    // Each step starts where the last one ended. Weapon 5 lies right of 1 and Weapon 6 right of 2,
    // so Right, Down and Left trace three sides of a square and end on 2. Down and Up then go to 3
    // and back.
    const struct {
        const char* key;
        const char* to;
    } steps[] = {{"Right", "Menu/Canvas/Weapon 5"},
                 {"Down", "Menu/Canvas/Weapon 6"},
                 {"Controller Left", "Menu/Canvas/Weapon 2"},
                 {"Controller Down", "Menu/Canvas/Weapon 3"},
                 {"Up", "Menu/Canvas/Weapon 2"}};
    for (const auto& s : steps) {
        press(s.key);
        EXPECT_EQ(focused(), s.to) << "after " << s.key;
    }
    // The focus is on Weapon 2 here, so Return switches that toggle on and stores its key, and A
    // switches it off and erases the key.
    press("Return");
    EXPECT_TRUE(widget<tvx::Toggle>("Menu/Canvas/Weapon 2")->isOn());
    EXPECT_TRUE(tvx::Settings::has("weaponNumber2"));
    press("Controller A");
    EXPECT_FALSE(tvx::Settings::has("weaponNumber2")) << "A works it as Return does";
}

// The ads' button in the corner is a widget of the menu like the others.
TEST_F(MenuFocusTest, TheKeysReachWatchForCoinsAndReturnPlaysTheRewardedAd) {
    openMenu();
    // Right goes from Weapon 1 to Weapon 5, and the ads' button is the next widget above that.
    press("Right");
    press("Up");
    EXPECT_EQ(focused(), "Menu/Canvas/Watch For Coins");
    press("Return");
    EXPECT_EQ(HouseAds::instance().onScreen(), "rewarded");
    HouseAds::instance().clear(); // no ad left for the next test
}

TEST_F(MenuFocusTest, TheSettingsTakeTheKeysWhileOpenAndEscapeClosesThem) {
    openMenu();
    for (const char* key : {"Down", "Down", "Down", "Down", "Right"})
        press(key);
    // Fatal, because the Return that follows would work some other widget if the focus were
    // elsewhere.
    ASSERT_EQ(focused(), "Menu/Canvas/Settings Button");
    press("Return");
    tvx::Object* settings = scene().find("Menu/Canvas/Settings", true);
    ASSERT_TRUE(settings->activeSelf());
    EXPECT_FALSE(scene().find("Menu/Canvas/Focus", true)->activeSelf()) << "the menu's own frame hides";
    EXPECT_EQ(focused("Menu/Canvas/Settings"), "Menu/Canvas/Settings/Music/Bar");
    // On a bar, Right changes the value and doesn't move the focus. The preference follows at
    // once, while the panel is still open.
    press("Right");
    EXPECT_FLOAT_EQ(widget<tvx::Slider>("Menu/Canvas/Settings/Music/Bar")->value(), 0.9f);
    EXPECT_FLOAT_EQ(Tolvex::PlayerPreferences::musicVolume(), 0.9f);
    press("Down");
    press("Down");
    EXPECT_EQ(focused("Menu/Canvas/Settings"), "Menu/Canvas/Settings/Screen Shake");
    press("Return");
    EXPECT_FALSE(Tolvex::PlayerPreferences::screenShake());
    // Right, Down, Down and Return were pressed since the panel opened. The menu's focus would
    // have moved if it had listened as well.
    EXPECT_EQ(focused(), "Menu/Canvas/Settings Button") << "keys inside the settings never reached the menu";
    press("Escape");
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_TRUE(scene().find("Menu/Canvas/Focus")->activeSelf());
    EXPECT_EQ(focused(), "Menu/Canvas/Settings Button");
}

TEST_F(MenuFocusTest, TouchControlsFromTheCommandLineShowAsOnAndSwitchOff) {
    // Set before the menu opens, because the menu erases the stored settings as it wakes and this
    // value has to survive that.
    tvx::Settings::setForRun("mobile", 1);
    openMenu();
    auto* controls = widget<tvx::Toggle>("Menu/Canvas/Controls");
    ASSERT_TRUE(controls);
    EXPECT_TRUE(controls->isOn());
    EXPECT_TRUE(tvx::Settings::has("mobile")) << "the menu's erase leaves the run's value";
    // Switching off by hand must also clear the value given for the run, or the key would still be
    // present for the level.
    controls->setIsOn(false);
    EXPECT_FALSE(tvx::Settings::has("mobile"));
}

} // namespace
