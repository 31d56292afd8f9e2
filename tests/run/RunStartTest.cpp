// The menu's way into a run: StartRun takes the weapons its toggles stored,
// and the line that says a corrupt records.json was kept aside stays hidden
// when there is nothing to say.
#include <gtest/gtest.h>

#include "core/StoredKeys.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Text.h"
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

TEST_F(RunStartTest, TheNoticeHidesWhenTheRecordsReadWell) {
    tvx::Object* notice = tvx::Object::create("Records Notice");
    notice->addComponent<tvx::Text>()->text = "placeholder";
    notice->addComponent<Tolvex::RecordsNotice>();
    frames(1);
    EXPECT_EQ(Tolvex::RecordsNotice::line(), "");
    EXPECT_FALSE(notice->activeSelf());
}

} // namespace
