/*
 * Drives toggle groups, the pause panel, scene changes and the settings panel through small object
 * trees built in code, stepping frames where a test needs them. Settings, Preferences, the time
 * scale and ScoreManager::score outlive a single test, so the fixture resets them on both sides or
 * on the way out. Tests about storage first open a store in a temporary folder. They then read
 * settings.json itself, or drop the in-memory preferences and open the folder again, so the values
 * they see must have come from disk.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "core/PlayerPreferences.h"
#include "core/ScoreManager.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/CommandLine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Preferences.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "support/EngineFixture.h"
#include "ui/BestScoreText.h"
#include "ui/ButtonController.h"
#include "ui/MenuFocus.h"
#include "ui/MyToggleGroup.h"
#include "ui/PauseKey.h"
#include "ui/SelectionMenu.h"
#include "ui/SettingsPanel.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as written, so callers can compare line ends exactly. A file that
// can't be opened gives an empty string, which differs from even an empty store's "{}\n".
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class MenusTest : public tvxtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tvx::registerPlatformComponents();
        Tolvex::registerGameComponents();
        // The process id separates test processes running side by side, and the counter separates
        // tests within one process: the first test of process 4321 gets tolvex-menus-4321-1.
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("tolvex-menus-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // An earlier process with the same id may have left a folder behind, and its files would
        // be read as this test's stored settings.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        tvx::Settings::resetInMemory();
        tvx::Preferences::resetInMemory();
        ScoreManager::score = 0;
    }
    void TearDown() override {
        tvx::Settings::resetInMemory();
        tvx::Preferences::resetInMemory();
        // Some tests end with the clock slowed or changed, such as the one that leaves it at 0.5,
        // and the next test's frames would inherit that.
        tvx::Time::setTimeScale(1);
        ScoreManager::score = 0;
        EngineFixture::TearDown();
        // With an error code the removal reports failure instead of throwing, so a leftover folder
        // can't fail a test that has passed.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // `count` toggles under one group of limit `limit`, those in `on` switched on.
    MyToggleGroup* group(int count, int limit, const std::vector<int>& on) {
        tvx::Object* root = tvx::Object::create("Group");
        // The root stays inactive until the limit and the list are filled, so nothing that waits
        // for activation runs on a half-built group.
        root->setActive(false);
        MyToggleGroup* g = root->addComponent<MyToggleGroup>();
        g->maxSelected = limit;
        // A test may call this more than once; clearing makes states() and interactable() describe
        // the latest group alone.
        toggles.clear();
        for (int i = 0; i < count; ++i) {
            auto* t = tvx::Object::create("Toggle " + std::to_string(i), root)->addComponent<tvx::Toggle>();
            // The starting state is set silently, so it can exceed the limit: with on = {0, 1, 2}
            // and a limit of 2, three toggles are on when the group starts.
            t->setIsOnWithoutNotify(std::find(on.begin(), on.end(), i) != on.end());
            toggles.push_back(t);
            g->toggles.push_back(t);
        }
        root->setActive(true);
        frames(1);
        return g;
    }
    std::vector<bool> states() const {
        std::vector<bool> s;
        for (const tvx::Toggle* t : toggles)
            s.push_back(t->isOn());
        return s;
    }
    std::vector<bool> interactable() const {
        std::vector<bool> s;
        for (const tvx::Toggle* t : toggles)
            s.push_back(t->interactable);
        return s;
    }

    fs::path dir_;
    // Plain pointers in creation order, so index i in the vectors compared by the tests is "Toggle
    // i".
    std::vector<tvx::Toggle*> toggles;
};

TEST_F(MenusTest, AGroupStartedWithThreeOnKeepsTheFirstTwoAndLocksTheThird) {
    MyToggleGroup* g = group(4, 2, {0, 1, 2});
    EXPECT_EQ(states(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(g->_countSelected, 2);
    // At the limit only the chosen ones take clicks: the player can only switch one off.
    EXPECT_EQ(interactable(), (std::vector<bool>{true, true, false, false}));
    // Sends the click itself rather than setting the state, because the lock is about what a click
    // may do.
    toggles[2]->onPointerUp({});
    EXPECT_FALSE(toggles[2]->isOn()) << "a locked toggle ignores the click";

    // Switching one off drops the count from 2 to 1, under the limit, and unlocks all four.
    // Switching toggle 2 on brings it back to 2 with toggles 1 and 2 chosen, so now 0 and 3 are
    // locked.
    toggles[0]->setIsOn(false);
    EXPECT_EQ(g->_countSelected, 1);
    EXPECT_EQ(interactable(), (std::vector<bool>{true, true, true, true}))
        << "below the limit all work again";
    toggles[2]->setIsOn(true);
    EXPECT_EQ(g->_countSelected, 2);
    EXPECT_EQ(interactable(), (std::vector<bool>{false, true, true, false}));
}

TEST_F(MenusTest, AGroupBelowItsLimitLeavesEveryToggleWorking) {
    struct Case {
        std::vector<int> on;
        int count;
    };
    // With a limit of 2, none on and one on are the two counts below it.
    for (const Case& c : {Case{{}, 0}, Case{{3}, 1}}) {
        MyToggleGroup* g = group(4, 2, c.on);
        EXPECT_EQ(g->_countSelected, c.count);
        EXPECT_EQ(interactable(), (std::vector<bool>{true, true, true, true}));
    }
}

TEST_F(MenusTest, ThePausingPanelStopsTimeAndResumingStartsItAgain) {
    tvx::Object* o = tvx::Object::create("Pause Menu");
    tvx::Object* panel = tvx::Object::create("Panel", o);
    panel->setActive(false);
    // The controller sits on the parent, which stays active while the panel is hidden.
    auto* c = o->addComponent<ButtonController>();
    c->menuPanel = panel;
    frames(1);
    c->OpenShop();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(tvx::Time::timeScale(), 0.0f);
    const double before = tvx::Time::time();
    frames(10);
    // Exact equality of doubles is intended: at scale 0 ten frames must add nothing at all, not
    // merely very little.
    EXPECT_EQ(tvx::Time::time(), before) << "the game clock stands still";
    c->CloseShop();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(tvx::Time::timeScale(), 1.0f);
    frames(1);
    EXPECT_GT(tvx::Time::time(), before);
}

TEST_F(MenusTest, WithoutAPanelOpenAndCloseChangeNothingAndSaySo) {
    auto* c = tvx::Object::create("Pause Menu")->addComponent<ButtonController>();
    // 0.5 is neither the paused 0 nor the running 1, so a change of scale by either call would
    // show.
    tvx::Time::setTimeScale(0.5f);
    c->OpenShop();
    EXPECT_EQ(tvx::Time::timeScale(), 0.5f);
    EXPECT_TRUE(tvx::log::contains("Please add Panel you want to Open or Close"));
    // Without clearing, the message from OpenShop would satisfy the second check even if CloseShop
    // logged nothing.
    tvx::log::clear();
    c->CloseShop();
    EXPECT_EQ(tvx::Time::timeScale(), 0.5f);
    EXPECT_TRUE(tvx::log::contains("Please add Panel you want to Open or Close"));
}

TEST_F(MenusTest, PauseKeyOpensAndClosesThePanel) {
    tvx::Object* o = tvx::Object::create("Pause Menu");
    tvx::Object* panel = tvx::Object::create("Panel", o);
    panel->setActive(false);
    o->addComponent<ButtonController>()->menuPanel = panel;
    o->addComponent<PauseKey>();
    frames(1);
    // Press and release each get their own frame, so the second Escape counts as a new press
    // rather than a key still held. Frames keep running while the time scale is 0, which is how
    // the closing press gets noticed.
    const auto press = [](const char* key) {
        tvx::Input::feedKey(key, true);
        frames(1);
        tvx::Input::feedKey(key, false);
        frames(1);
    };
    press("Escape");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(tvx::Time::timeScale(), 0.0f);
    press("Escape");
    EXPECT_FALSE(panel->activeSelf());
    press("Controller Start");
    EXPECT_TRUE(panel->activeSelf());
    press("Controller B");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(tvx::Time::timeScale(), 1.0f);
}

TEST_F(MenusTest, LoadSceneWritesTheSettingsBeforeTheNextSceneLoads) {
    fs::create_directories(dir_ / "assets/scenes");
    // The temporary stream closes at the end of its statement, so the scene is complete on disk
    // before anything loads it.
    std::ofstream(dir_ / "assets/scenes/here.json") << R"({"objects": []})";
    // The next scene reads the file as it loads: the choice must be there already.
    std::ofstream(dir_ / "assets/scenes/next.json") << R"({"objects": [{"name": "Next"}]})";
    tvx::Assets::setRoot((dir_ / "assets").string());
    tvx::SceneManager::setBuildList({"scenes/here.json", "scenes/next.json"});
    ASSERT_TRUE(tvx::Settings::open(dir_.string()));
    ASSERT_TRUE(tvx::SceneManager::loadScene(0));
    auto* c = tvx::Object::create("Buttons")->addComponent<ButtonController>();
    // Leaves the game paused, as from a pause menu, so the later check for 1 shows that LoadScene
    // restarts the clock.
    tvx::Time::setTimeScale(0);
    tvx::Settings::set("weaponNumber2", 1);
    c->LoadScene(1);
    frames(1);
    EXPECT_EQ(tvx::SceneManager::currentSceneNumber(), 1);
    EXPECT_EQ(tvx::Time::timeScale(), 1.0f);
    // The test never calls Settings::save, so this text can only be there if changing the scene
    // wrote it.
    EXPECT_EQ(readFile(dir_ / "settings.json"), "{\n  \"weaponNumber2\": 1\n}\n");
    tvx::Assets::setRoot("");
}

TEST_F(MenusTest, TheMenusEraseKeepsPreferencesAndRecords) {
    ASSERT_TRUE(tvx::Settings::open(dir_.string()));
    ASSERT_TRUE(tvx::Preferences::open(dir_.string()));
    // 0 differs from the default, which is on, so the value read back at the end can't be mistaken
    // for a default.
    tvx::Preferences::set(Tolvex::PlayerPreferences::screenShakeKey, 0);
    ASSERT_TRUE(tvx::Preferences::save());
    ScoreManager::score = 75;
    // The death screen records the run's score.
    tvx::Object* death = tvx::Object::create("Death Text");
    // Kept inactive until recordOnShow is set, since activating the parent is what shows the text
    // and records the score.
    death->setActive(false);
    tvx::Object* best = tvx::Object::create("Best", death);
    best->addComponent<tvx::Text>();
    best->addComponent<BestScoreText>()->recordOnShow = true;
    death->setActive(true);
    EXPECT_EQ(best->getComponent<tvx::Text>()->text, "Best: 75");
    ScoreManager::score = 40;
    death->setActive(false);
    death->setActive(true);
    EXPECT_EQ(best->getComponent<tvx::Text>()->text, "Best: 75") << "a lower score is no record";

    tvx::Settings::set("Score", 40);
    tvx::Object::create("Menu")->addComponent<SelectionMenu>();
    frames(1);
    EXPECT_TRUE(tvx::Settings::all().empty());
    ASSERT_TRUE(tvx::Settings::save());
    // Nothing here saves Preferences after the 75 was scored, so finding it after reopening shows
    // that the text stored its record itself.
    tvx::Preferences::resetInMemory();
    ASSERT_TRUE(tvx::Preferences::open(dir_.string()));
    EXPECT_EQ(Tolvex::PlayerPreferences::bestScore(), 75);
    EXPECT_FALSE(Tolvex::PlayerPreferences::screenShake());
}

TEST_F(MenusTest, TheMobileFlagPlaysAsIfStoredButIsNeverWritten) {
    ASSERT_TRUE(tvx::Settings::open(dir_.string()));
    Tolvex::GameOptions options;
    options.mobile = true;
    Tolvex::gameHooks(options).configure(tvx::CommandLine{});
    EXPECT_TRUE(tvx::Settings::has("mobile"));
    // The save is made explicitly so that "{}\n" proves the key was held back; had no file been
    // written, readFile would return an empty string.
    ASSERT_TRUE(tvx::Settings::save());
    EXPECT_EQ(readFile(dir_ / "settings.json"), "{}\n");
}

TEST_F(MenusTest, SettingsPanelStoresEachChangeAtOnce) {
    ASSERT_TRUE(tvx::Preferences::open(dir_.string()));
    tvx::Object* root = tvx::Object::create("Settings");
    root->setActive(false);
    auto* panel = root->addComponent<SettingsPanel>();
    auto* music = tvx::Object::create("Music", root)->addComponent<tvx::Slider>();
    auto* shake = tvx::Object::create("Shake", root)->addComponent<tvx::Toggle>();
    auto* aim = tvx::Object::create("Aim", root)->addComponent<tvx::Text>();
    panel->musicSlider = music;
    panel->shakeToggle = shake;
    panel->aimLabel = aim;
    // The checks below follow with no frame between, so the panel must fill its widgets during
    // activation, from the defaults of an empty store. The fields therefore have to be linked
    // first.
    root->setActive(true);
    EXPECT_FLOAT_EQ(music->value(), 0.8f);
    EXPECT_TRUE(shake->isOn());
    EXPECT_EQ(aim->text, "Aim assist: off");

    music->setValue(0.3f);
    EXPECT_FLOAT_EQ(tvx::Audio::musicVolume(), 0.3f) << "heard at once";
    shake->setIsOn(false);
    panel->NextAimAssist();
    EXPECT_EQ(aim->text, "Aim assist: nearest enemy");
    // Forgetting the values and reopening the folder, with no save call before it, shows that each
    // change reached the disk as it was made.
    tvx::Preferences::resetInMemory();
    ASSERT_TRUE(tvx::Preferences::open(dir_.string()));
    EXPECT_FLOAT_EQ(Tolvex::PlayerPreferences::musicVolume(), 0.3f);
    EXPECT_FALSE(Tolvex::PlayerPreferences::screenShake());
    EXPECT_EQ(Tolvex::PlayerPreferences::aimAssist(), Tolvex::Aim::FindClosestTarget);
    // One call went from none to FindClosestTarget and two more come back to none, so the cycle
    // has three modes.
    panel->NextAimAssist();
    panel->NextAimAssist();
    EXPECT_EQ(Tolvex::PlayerPreferences::aimAssist(), Tolvex::Aim::none) << "the modes go round";
}

// Auto-fire shows its default for the control mode the next level plays in
// (on for touch) until the player sets it; haptics is on until switched off.
// Either toggle stores its key at once.
TEST_F(MenusTest, AutoFireAndHapticsShowTheirDefaultsAndStoreTheirKeys) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "keyboard");
        tvx::Preferences::resetInMemory();
        tvx::Settings::resetInMemory();
        ASSERT_TRUE(tvx::Preferences::open(dir_.string()));
        // Set before the panel is shown, because the auto-fire default depends on the control
        // mode.
        if (touch) tvx::Settings::set("mobile", 1);
        tvx::Object* root = tvx::Object::create("Settings");
        root->setActive(false);
        auto* panel = root->addComponent<SettingsPanel>();
        auto* autoFire = tvx::Object::create("Auto Fire", root)->addComponent<tvx::Toggle>();
        auto* haptics = tvx::Object::create("Haptics", root)->addComponent<tvx::Toggle>();
        panel->autoFireToggle = autoFire;
        panel->hapticsToggle = haptics;
        root->setActive(true);
        EXPECT_EQ(autoFire->isOn(), touch);
        EXPECT_TRUE(haptics->isOn());
        EXPECT_FALSE(tvx::Preferences::has(Tolvex::PlayerPreferences::autoFireKey))
            << "showing stores nothing";

        // Picks the opposite of the default, so a stored value can't pass for it: touch goes from
        // on to 0, keyboard from off to 1.
        autoFire->setIsOn(!touch);
        haptics->setIsOn(false);
        tvx::Preferences::resetInMemory();
        ASSERT_TRUE(tvx::Preferences::open(dir_.string()));
        EXPECT_EQ(tvx::Preferences::get(Tolvex::PlayerPreferences::autoFireKey), touch ? 0 : 1);
        EXPECT_EQ(Tolvex::PlayerPreferences::autoFire(touch), !touch)
            << "the stored choice beats the default";
        EXPECT_FALSE(Tolvex::PlayerPreferences::haptics());
        // Both passes open the same folder. Left in the file, the keyboard pass's choices would
        // break the touch pass's checks that auto-fire has no key yet and haptics starts on.
        tvx::Preferences::remove(Tolvex::PlayerPreferences::autoFireKey);
        tvx::Preferences::remove(Tolvex::PlayerPreferences::hapticsKey);
        ASSERT_TRUE(tvx::Preferences::save());
        tvx::destroyImmediate(root);
    }
}

} // namespace
