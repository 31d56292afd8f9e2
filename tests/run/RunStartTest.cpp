// The menu's way into a run: StartRun takes the weapons its toggles stored,
// the menu's "Run" button calls it (a click, or Return with the focus on it),
// and the line that says a corrupt records.json was kept aside stays hidden
// when there is nothing to say.
#include <gtest/gtest.h>

#include "app/GameDump.h"
#include "core/StoredKeys.h"
#include "platform/Dump.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/UiRect.h"
#include "run/RecordsNotice.h"
#include "run/Run.h"
#include "run/RunRecords.h"
#include "run/RunStart.h"
#include "support/GameFixture.h"

namespace {

using Tolvex::Run;

class RunStartTest : public tvxtest::GameFixture {
  protected:
    RunStartTest() : GameFixture(6) {}
    void SetUp() override {
        GameFixture::SetUp();
        Tolvex::RunRecords::reset();
        Run::clear();
        ASSERT_TRUE(tvx::SceneManager::loadBuildList());
        ASSERT_TRUE(tvx::SceneManager::loadScene(Run::kMenuScene));
        frames(2); // the menu's first frame erases the stored settings
    }
    void TearDown() override {
        tvx::dump::clearProviders(); // one test registers the game's sections
        Run::clear();
        Tolvex::RunRecords::reset();
        GameFixture::TearDown();
    }
};

TEST_F(RunStartTest, StartRunTakesTheMenusWeapons) {
    tvx::Settings::set(Tolvex::StoredKeys::weaponNumber(3), 1);
    tvx::Settings::set(Tolvex::StoredKeys::weaponNumber(1), 1);
    tvx::Settings::set(Tolvex::StoredKeys::weaponNumber(99), 1); // no such weapon
    tvx::Object* button = tvx::Object::create("Run Button");
    button->addComponent<Tolvex::RunStart>()->StartRun();
    frames(2);
    EXPECT_EQ(tvx::SceneManager::currentSceneNumber(), Run::kCaveScene);
    ASSERT_NE(Run::state(), nullptr);
    EXPECT_EQ(Run::state()->floor, 1);
    EXPECT_EQ(Run::state()->loadout, (std::vector<int>{1, 3}));
    EXPECT_EQ(Tolvex::RunRecords::current().lastLoadout, (std::vector<int>{1, 3}));
    EXPECT_FALSE(tvx::Settings::has(Tolvex::StoredKeys::weaponNumber(1)))
        << "the floor's StartWeapons took them";
}

// The button itself, as a player reaches it: the mouse, or the keys that walk
// the focus down to the level buttons and left to Run.
TEST_F(RunStartTest, TheMenusRunButtonStartsFloorOneWithTheToggledWeapons) {
    const auto press = [this](const char* key) {
        tvx::Input::feedKey(key, true);
        frames(1);
        tvx::Input::feedKey(key, false);
        frames(1);
    };
    Tolvex::provideDumpValues();
    const struct {
        const char* name;
        bool click;
    } cases[] = {{"a click", true}, {"Return with the focus on it", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tvx::SceneManager::loadScene(Run::kMenuScene));
        frames(2);
        for (const char* weapon : {"Menu/Canvas/Weapon 3", "Menu/Canvas/Weapon 1"})
            scene().find(weapon)->getComponent<tvx::Toggle>()->setIsOn(true);
        if (c.click) {
            const glm::vec2 at =
                scene().find("Menu/Canvas/Run")->getComponent<tvx::UiRect>()->screenRect().center();
            tvx::Input::feedPointer(tvx::PointerEvent::kMouse, tvx::PointerPhase::Down, at);
            tvx::Input::feedPointer(tvx::PointerEvent::kMouse, tvx::PointerPhase::Up, at);
            frames(1);
        } else {
            for (const char* key : {"Down", "Down", "Down", "Down", "Down", "Left"})
                press(key);
            press("Return");
        }
        frames(2);
        const nlohmann::ordered_json d = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
        EXPECT_EQ(d["scene"], Run::kCaveScene);
        ASSERT_TRUE(d["run"].is_object()) << d["run"];
        EXPECT_EQ(d["run"]["floor"], 1);
        ASSERT_NE(Run::state(), nullptr);
        EXPECT_EQ(Run::state()->loadout, (std::vector<int>{1, 3}));
        Run::clear();
    }
}

TEST_F(RunStartTest, TheNoticeHidesWhenTheRecordsReadWell) {
    tvx::Object* notice = tvx::Object::create("Records Notice");
    notice->addComponent<tvx::Text>()->text = "a line from an earlier visit";
    notice->addComponent<Tolvex::RecordsNotice>();
    frames(1);
    EXPECT_EQ(Tolvex::RecordsNotice::line(), "");
    EXPECT_FALSE(notice->activeSelf());
}

} // namespace
