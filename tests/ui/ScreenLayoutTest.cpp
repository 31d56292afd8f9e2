// The screens the game targets, in landscape: a desktop's 1280 x 720, a
// phone's 2400 x 1080 and a tablet's 2048 x 1536. On each, every piece of the
// HUD, the touch sticks, the pausing panel and the menus lies wholly on the
// screen, and no two of them cover each other.
//
// Then every shape a phone or tablet comes in, from 1280 x 720 to 3200 x 1440,
// with and without a notch and a gesture bar, with and without the screen's
// pixel density: every widget a player presses (as the dump lists them) lies
// in the safe area, clear of the banner and of every other one, and where the
// density is known it measures at least 9 mm. A new screen or widget is a new
// row of the tables below.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/HouseAds.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/UiRect.h"
#include "player/PlayerFixture.h"
#include "support/GameFixture.h"
#include "ui/ScreenWidgets.h"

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
    tvx::Settings::set("mobile", 1);
    // The widest panel a player can have: two chosen weapons and the machine gun.
    tvx::Settings::set("weaponNumber1", 1);
    tvx::Settings::set("weaponNumber2", 1);
    ASSERT_TRUE(tvx::SceneManager::loadScene(2));
    frames(2);
    expectOnScreenApart(
        placed({"HUD/Health", "HUD/Weapon Panel", "HUD/Score", "HUD/Coins", "Pause Menu/Pause Button",
                "Touch Controls/Move Stick", "Touch Controls/Aim Stick", "Touch Controls/Fire Button"}));
    // The score's backing plate takes no presses; it spans the score's and the
    // coins' rows (their texts are centred in it) and keeps clear of the rest.
    expectOnScreenApart(
        placed({"HUD/Health", "HUD/Weapon Panel", "HUD/Score Plate", "Pause Menu/Pause Button",
                "Touch Controls/Move Stick", "Touch Controls/Aim Stick", "Touch Controls/Fire Button"}));
    const auto plate = placed({"HUD/Score Plate", "HUD/Score", "HUD/Coins"});
    ASSERT_EQ(plate.size(), 3u);
    for (size_t i = 1; i < plate.size(); ++i) {
        const tvx::Rect &p = plate[0].r, &t = plate[i].r;
        EXPECT_TRUE(p.y <= t.y + 0.5f && t.y + t.height <= p.y + p.height + 0.5f) << plate[i].path;
    }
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

// ---------------------------------------------------------------------------
// Every shape, safe area and density.

struct Shape {
    const char* name;
    int width, height;
    float inches; // the diagonal of the device it stands for
};
const Shape kShapes[] = {
    {"HD_16x9", 1280, 720, 6.5f},         {"FullHD_16x9", 1920, 1080, 6.5f},
    {"Phone_18x9", 2160, 1080, 6.5f},     {"Phone_19_5x9", 2340, 1080, 6.5f},
    {"Phone_20x9", 2400, 1080, 6.5f},     {"Phone_21x9", 2520, 1080, 6.5f},
    {"QHD_20x9", 3200, 1440, 6.8f},       {"Tablet_4x3", 2048, 1536, 9.7f},
    {"SmallTablet_4x3", 1024, 768, 7.9f},
};

struct Device {
    Shape shape;
    bool notch; // 100 px on the left, a 60 px gesture bar at the bottom
    bool phoneDpi;
};
void PrintTo(const Device& c, std::ostream* os) {
    *os << c.shape.name << (c.notch ? " notch" : "") << (c.phoneDpi ? " dpi" : "");
}

std::vector<Device> allDevices() {
    std::vector<Device> out;
    for (const Shape& s : kShapes)
        for (bool notch : {false, true})
            for (bool dpi : {false, true})
                out.push_back({s, notch, dpi});
    return out;
}

// What a scene shows and which of its widgets a player presses there.
struct View {
    const char* name;
    // Brings the view up in a freshly loaded engine.
    std::function<void()> open;
    // Widgets that must be on screen (paths); others found are checked too.
    std::vector<std::string> widgets;
    // Only widgets under these paths take presses here (a panel's dimmer or an
    // ad's backdrop covers the rest); empty: all.
    std::vector<std::string> within;
};

void run(int frames) {
    for (int i = 0; i < frames; ++i)
        tvx::Engine::get().frame(1.0f / 60.0f);
}

void menuWithBanner() {
    ASSERT_TRUE(tvx::SceneManager::loadScene(1));
    HouseAds::instance().showBanner(tvx::ads::BannerPosition::Bottom, tvx::ads::BannerType::Standard);
    run(2);
}

void level(bool leftHanded) {
    tvx::Settings::set("mobile", 1);
    // The widest panel a player can have: two chosen weapons and the machine gun.
    tvx::Settings::set("weaponNumber1", 1);
    tvx::Settings::set("weaponNumber2", 1);
    if (leftHanded) tvx::Preferences::set("leftHanded", 1);
    ASSERT_TRUE(tvx::SceneManager::loadScene(2));
    run(2);
}

std::vector<std::string> menuWidgets() {
    std::vector<std::string> w{
        "Menu/Canvas/Controls", "Menu/Canvas/Settings Button", "Menu/Canvas/Cave", "Menu/Canvas/Tunnels",
        "Menu/Canvas/Exit",     "Menu/Canvas/Watch For Coins", "Menu/Canvas/Run"};
    for (int n = 1; n <= 8; ++n)
        w.push_back("Menu/Canvas/Weapon " + std::to_string(n));
    return w;
}

const std::vector<std::string> kHud{"Pause Menu/Pause Button", "Touch Controls/Move Stick",
                                    "Touch Controls/Aim Stick", "Touch Controls/Fire Button"};

std::vector<View> allViews() {
    const std::string s = "Menu/Canvas/Settings/";
    const std::string p = "Pause Menu/Panel/";
    return {
        {"Menu", menuWithBanner, menuWidgets(), {}},
        {"Settings",
         [] {
             menuWithBanner();
             tvx::Engine::get().scene().find("Menu/Canvas/Settings", true)->setActive(true);
             run(1);
         },
         {s + "Music/Bar", s + "Effects/Bar", s + "Screen Shake", s + "Aim Assist", s + "Floating Sticks",
          s + "Left Handed", s + "Auto Fire", s + "Haptics", s + "Close"},
         {"Menu/Canvas/Settings"}},
        {"Interstitial",
         [] {
             menuWithBanner();
             HouseAds::instance().present(tvx::ads::AdKind::Interstitial, nullptr);
             HouseAds::instance().frame(HouseAds::kCloseAfterSeconds + 0.5f);
             run(1);
         },
         {"House Ad/Panel/Close"},
         {"House Ad"}},
        {"Hud", [] { level(false); }, kHud, {}},
        {"HudLeftHanded", [] { level(true); }, kHud, {}},
        {"HudWholeLoadout",
         [] {
             // All eight carried, as the autoplay does: the compact cards.
             for (int n = 1; n <= 7; ++n)
                 tvx::Settings::set("weaponNumber" + std::to_string(n), 1);
             level(false);
         },
         kHud,
         {}},
        {"Paused",
         [] {
             level(false);
             tvx::Engine::get().scene().find("Pause Menu/Panel", true)->setActive(true);
             run(1);
         },
         {p + "Resume", p + "Restart", p + "Menu", p + "Quit"},
         {"Pause Menu/Panel"}},
    };
}

struct LayoutCase {
    Device screen;
    size_t view; // index in allViews()
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
    PrintTo(c.screen, os);
    *os << " " << allViews()[c.view].name;
}

class EveryScreen : public tvxtest::GameFixture, public ::testing::WithParamInterface<LayoutCase> {
  protected:
    EveryScreen() : GameFixture(5) {}
    void SetUp() override {
        GameFixture::SetUp();
        playertest::resetPlayerSlots();
        tvx::Preferences::resetInMemory();
        HouseAds::instance().clear();
        const Device& sc = GetParam().screen;
        tvx::Screen::overrideSize(sc.shape.width, sc.shape.height);
        if (sc.notch) tvx::Screen::setSafeArea({100, 0, 0, 60});
        if (sc.phoneDpi)
            tvx::Screen::setDpi(std::hypot(float(sc.shape.width), float(sc.shape.height)) / sc.shape.inches);
        std::string error;
        ASSERT_TRUE(tvx::SceneManager::loadBuildList(&error)) << error;
    }
    void TearDown() override {
        HouseAds::instance().clear();
        tvx::Screen::setDpi(0.0f);
        tvx::Screen::setSafeArea({});
        tvx::Screen::clearOverride();
        tvx::Preferences::resetInMemory();
        playertest::resetPlayerSlots();
        GameFixture::TearDown();
    }

    static bool under(const std::string& path, const std::string& root) {
        return path == root || path.rfind(root + "/", 0) == 0;
    }
    static bool apart(const tvx::Rect& a, const tvx::Rect& b) {
        // Half a pixel of rounding where two widgets touch.
        return a.x + a.width <= b.x + 0.5f || b.x + b.width <= a.x + 0.5f || a.y + a.height <= b.y + 0.5f ||
               b.y + b.height <= a.y + 0.5f;
    }

    // The checks themselves, on the widgets the dump would list.
    static void expectLaidOut(const View& view) {
        std::vector<ScreenWidget> all = screenWidgets(tvx::Engine::get().scene());
        if (!view.within.empty())
            std::erase_if(all, [&](const ScreenWidget& w) {
                return std::none_of(view.within.begin(), view.within.end(),
                                    [&](const std::string& r) { return under(w.name, r); });
            });
        for (const std::string& name : view.widgets)
            EXPECT_TRUE(
                std::any_of(all.begin(), all.end(), [&](const ScreenWidget& w) { return w.name == name; }))
                << name << " is not on screen";

        const tvx::Insets in = tvx::Screen::safeArea();
        const float w = float(tvx::Screen::width()), h = float(tvx::Screen::height());
        const tvx::Rect safe{float(in.left), float(in.top), w - float(in.left + in.right),
                             h - float(in.top + in.bottom)};
        const std::optional<tvx::Rect> banner = HouseAds::instance().bannerRect();
        if (banner) {
            const tvx::Rect b = toWindowPixels(*banner);
            EXPECT_GE(b.y + b.height, 0.0f);
            EXPECT_LE(b.y + b.height, safe.y + safe.height + 0.5f) << "the banner lies under the gesture bar";
        }
        for (const ScreenWidget& a : all) {
            const tvx::Rect& r = a.rect;
            EXPECT_GE(r.x, safe.x - 0.5f) << a.name << " reaches out of the safe area on the left";
            EXPECT_GE(r.y, safe.y - 0.5f) << a.name << " reaches out of the safe area at the top";
            EXPECT_LE(r.x + r.width, safe.x + safe.width + 0.5f) << a.name << " reaches out on the right";
            EXPECT_LE(r.y + r.height, safe.y + safe.height + 0.5f) << a.name << " reaches out at the bottom";
            if (banner) {
                EXPECT_TRUE(apart(r, toWindowPixels(*banner))) << a.name << " lies under the banner";
            }
            if (tvx::Screen::dpi() > 0.0f && a.interactable) {
                EXPECT_GE(tvx::Screen::millimetres(std::min(r.width, r.height)), 9.0f - 1e-3f)
                    << a.name << " is too small for a finger";
            }
        }
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                EXPECT_TRUE(apart(all[i].rect, all[j].rect))
                    << all[i].name << " and " << all[j].name << " overlap";
    }
};

TEST_P(EveryScreen, WidgetsLieInTheSafeAreaClearOfTheBannerAndOfEachOther) {
    const View view = allViews()[GetParam().view];
    view.open();
    ASSERT_FALSE(HasFatalFailure());
    expectLaidOut(view);
}

std::vector<LayoutCase> allCases() {
    std::vector<LayoutCase> out;
    for (const Device& s : allDevices())
        for (size_t v = 0; v < allViews().size(); ++v)
            out.push_back({s, v});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryScreen, ::testing::ValuesIn(allCases()), [](const auto& info) {
    const LayoutCase& c = info.param;
    return std::string(c.screen.shape.name) + (c.screen.notch ? "_Notch" : "") +
           (c.screen.phoneDpi ? "_Dpi" : "") + "_" + allViews()[c.view].name;
});

} // namespace
