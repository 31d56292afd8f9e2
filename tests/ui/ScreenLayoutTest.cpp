// The screens the game targets, in landscape: a desktop's 1280 x 720, a
// phone's 2400 x 1080 and a tablet's 2048 x 1536. On each, every piece of the
// HUD, the touch sticks, the pausing panel and the menus lies wholly on the
// screen, and no two of them cover each other.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Object.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/UiRect.h"
#include "player/PlayerFixture.h"
#include "support/GameFixture.h"

namespace {

// One screen size in pixels. The name becomes the last part of the test's name and so must be
// unique and made of letters, digits or underscores.
struct ScreenCase {
    const char* name;
    int width, height;
};
// GoogleTest finds this by the argument's namespace and prints the name where it would otherwise
// print the raw bytes of the struct.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenLayout : public tvxtest::GameFixture, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    ScreenLayout() : GameFixture(5) {}
    void SetUp() override {
        GameFixture::SetUp();
        playertest::resetPlayerSlots();
        tvx::Preferences::resetInMemory();
        // Set before any scene is loaded, so that the layout is worked out for this size from its
        // first frame.
        tvx::Screen::overrideSize(GetParam().width, GetParam().height);
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to load
        // scenes from an empty list.
        ASSERT_TRUE(tvx::SceneManager::loadBuildList(&error)) << error;
    }
    void TearDown() override {
        // The override is global; left in place it would give its size to the tests that follow.
        tvx::Screen::clearOverride();
        tvx::Preferences::resetInMemory();
        playertest::resetPlayerSlots();
        GameFixture::TearDown();
    }

    // An object's path, kept for the failure messages, with its rectangle on the screen.
    struct Placed {
        std::string path;
        tvx::Rect r;
    };
    // The screen areas of these objects (all must exist and be shown).
    static std::vector<Placed> placed(const std::vector<std::string>& paths) {
        // An object that is missing or has no rectangle is reported and left out, so the result
        // can be shorter than `paths` and its indices then shift. The checks are EXPECT because
        // ASSERT cannot be used in a function that returns a value.
        std::vector<Placed> out;
        for (const std::string& p : paths) {
            tvx::Object* o = tvx::Engine::get().scene().find(p);
            EXPECT_TRUE(o && o->activeInScene()) << p << " is not shown";
            if (!o) continue;
            const tvx::UiRect* r = o->getComponent<tvx::UiRect>();
            EXPECT_TRUE(r) << p;
            if (r) out.push_back({p, r->screenRect()});
        }
        return out;
    }
    // Checks that each rectangle lies inside the screen and then that no two overlap. The right
    // and far vertical edges may pass the screen by half a unit, which absorbs rounding; the edges
    // at 0 have no such allowance.
    static void expectOnScreenApart(const std::vector<Placed>& all) {
        const float w = float(tvx::Screen::width()), h = float(tvx::Screen::height());
        for (const Placed& a : all) {
            EXPECT_GE(a.r.x, 0.0f) << a.path;
            EXPECT_GE(a.r.y, 0.0f) << a.path;
            EXPECT_LE(a.r.x + a.r.width, w + 0.5f) << a.path;
            EXPECT_LE(a.r.y + a.r.height, h + 0.5f) << a.path;
        }
        // Starting j after i compares each pair once and never a rectangle with itself.
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                const tvx::Rect& a = all[i].r;
                const tvx::Rect& b = all[j].r;
                // Two rectangles are apart if one ends before the other begins on either axis.
                // Touching counts as apart: x 0 with width 100 clears a neighbour at x 100, but
                // one at x 99 overlaps it unless they are apart vertically.
                const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                                   b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << all[i].path << " and " << all[j].path << " overlap";
            }
    }
};

TEST_P(ScreenLayout, TheHudSticksAndPauseButtonKeepApart) {
    // The settings go in before the scene is loaded, because the scene builds its controls and
    // weapon panel from them as it starts.
    tvx::Settings::set("mobile", 1);
    // The widest panel a player can have: two chosen weapons and the machine gun.
    tvx::Settings::set("weaponNumber1", 1);
    tvx::Settings::set("weaponNumber2", 1);
    ASSERT_TRUE(tvx::SceneManager::loadScene(2));
    frames(2);
    expectOnScreenApart(
        placed({"HUD/Health", "HUD/Weapon Panel", "HUD/Score", "HUD/Coins", "Pause Menu/Pause Button",
                "Touch Controls/Move Stick", "Touch Controls/Aim Stick", "Touch Controls/Fire Button"}));
}

TEST_P(ScreenLayout, ThePausingPanelFitsTheScreen) {
    ASSERT_TRUE(tvx::SceneManager::loadScene(3));
    frames(2);
    // placed() requires objects that are active in the scene, so the panel is switched on
    // directly, without going through the pause button.
    tvx::Engine::get().scene().find("Pause Menu/Panel", true)->setActive(true);
    expectOnScreenApart(
        placed({"Pause Menu/Panel/Title", "Pause Menu/Panel/Resume", "Pause Menu/Panel/Restart",
                "Pause Menu/Panel/Menu", "Pause Menu/Panel/Quit"}));
    // A list of one has no pairs, so this checks the screen bounds alone and keeps Box out of the
    // overlap test with the pieces above.
    expectOnScreenApart(placed({"Pause Menu/Panel/Box"}));
}

TEST_P(ScreenLayout, TheMenuAndItsSettingsFitTheScreen) {
    ASSERT_TRUE(tvx::SceneManager::loadScene(1));
    frames(2);
    std::vector<std::string> menu{"Menu/Canvas/Title",           "Menu/Canvas/Best Score",
                                  "Menu/Canvas/Subtitle",        "Menu/Canvas/Controls",
                                  "Menu/Canvas/Settings Button", "Menu/Canvas/Cave",
                                  "Menu/Canvas/Tunnels",         "Menu/Canvas/Exit"};
    for (int n = 1; n <= 8; ++n)
        menu.push_back("Menu/Canvas/Weapon " + std::to_string(n));
    // The ads' own corner of the menu.
    menu.push_back("Ads Canvas/Coins");
    menu.push_back("Menu/Canvas/Watch For Coins");
    // Measured before the settings are opened: the menu's pieces are compared with one another,
    // and the settings' pieces form a list of their own below.
    expectOnScreenApart(placed(menu));
    tvx::Engine::get().scene().find("Menu/Canvas/Settings", true)->setActive(true);
    const std::string s = "Menu/Canvas/Settings/";
    expectOnScreenApart(placed({s + "Title", s + "Music", s + "Effects", s + "Screen Shake", s + "Aim Assist",
                                s + "Floating Sticks", s + "Left Handed", s + "Close"}));
    expectOnScreenApart(placed({s + "Box"}));
}

TEST_P(ScreenLayout, LeftHandedSticksStayApartFromTheHud) {
    tvx::Settings::set("mobile", 1);
    // The widest panel a player can have: two chosen weapons and the machine gun.
    tvx::Settings::set("weaponNumber1", 1);
    tvx::Settings::set("weaponNumber2", 1);
    // A preference, not a setting, but it too must be in place before the scene loads.
    tvx::Preferences::set("leftHanded", 1);
    ASSERT_TRUE(tvx::SceneManager::loadScene(2));
    frames(2);
    const auto all =
        placed({"HUD/Health", "HUD/Weapon Panel", "HUD/Score", "HUD/Coins", "Pause Menu/Pause Button",
                "Touch Controls/Move Stick", "Touch Controls/Aim Stick", "Touch Controls/Fire Button"});
    expectOnScreenApart(all);
    // The indices below hold only if nothing was left out: 5 is the move stick and 6 the aim
    // stick. A shorter list stops the test here, before a wrong or missing element is read.
    ASSERT_EQ(all.size(), 8u);
    EXPECT_GT(all[5].r.x, all[6].r.x) << "the movement stick moved to the right of the aiming stick";
}

// Runs each of the four tests on the three screens, twelve in all, with the screen's name at the
// end of the test's name.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout,
                         ::testing::Values(ScreenCase{"Desktop", 1280, 720}, ScreenCase{"Phone", 2400, 1080},
                                           ScreenCase{"Tablet", 2048, 1536}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
