// tests/ui/replays/whole_loop.json from launch: the loader hands over to the
// menu, the keyboard picks the rifle and the twin gun (Return, Down, Return:
// the focus starts on weapon 1), the mouse starts the cave with keyboard
// controls, Escape pauses and Return on the focused Resume goes on; then a
// fatal hit (dealt by the test: no replay dies quickly) and the level again.
#include <string>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/Dump.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "player/PlayerHealth.h"
#include "support/ReplayFixture.h"

namespace {

struct LoopCase {
    const char* name;
};
void PrintTo(const LoopCase& c, std::ostream* os) {
    *os << c.name;
}

using WholeLoopReplay = tvxtest::ReplayFixture<LoopCase>;

nlohmann::json dumpNow() {
    return tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
}

TEST_P(WholeLoopReplay, LauncherMenuCavePauseDeathAndBack) {
    ASSERT_TRUE(start(0, 5, false, tvxtest::replaysOf("ui") + "whole_loop.json"));
    tvx::Engine& engine = tvx::Engine::get();
    long long frame = 0;
    const auto runTo = [&](long long until) {
        for (; frame < until; ++frame)
            engine.frame(1.0f / 60.0f);
    };
    EXPECT_EQ(dumpNow()["scene"], 0);
    runTo(5);
    EXPECT_EQ(dumpNow()["scene"], 1) << "the loader hands over at once";

    runTo(25);
    EXPECT_EQ(dumpNow()["menus"]["focus"], "Menu/Canvas/Weapon 2") << "Down moved the focus";
    runTo(45);
    nlohmann::json d = dumpNow();
    EXPECT_EQ(d["scene"], 1);
    EXPECT_EQ(d["settings"], (nlohmann::json{{"weaponNumber1", 1}, {"weaponNumber2", 1}}))
        << "two weapons chosen, keyboard controls";

    runTo(110);
    d = dumpNow();
    ASSERT_EQ(d["scene"], 2);
    ASSERT_TRUE(d["player"].is_object());
    EXPECT_EQ(d["player"]["weapon"], "Rifle") << "the first chosen weapon in hand";
    EXPECT_EQ(d["player"]["ammo"].size(), 3u);
    EXPECT_TRUE(d["player"]["ammo"].contains("Twin Gun"));
    EXPECT_FALSE(d["statics"]["GameManager.Mobile"].get<bool>());

    runTo(150);
    EXPECT_EQ(tvx::Time::timeScale(), 0.0f) << "Escape paused";
    d = dumpNow();
    EXPECT_EQ(d["menus"]["openPanels"], (nlohmann::json{"Pause Menu/Panel"}));
    EXPECT_EQ(d["menus"]["focus"], "Pause Menu/Panel/Resume");
    const double paused = tvx::Time::time();
    runTo(175);
    EXPECT_EQ(tvx::Time::time(), paused);
    runTo(190);
    EXPECT_EQ(tvx::Time::timeScale(), 1.0f) << "Return on Resume";

    runTo(240);
    tvx::Object* player = Tolvex::GameManager::_player.get();
    ASSERT_TRUE(player);
    player->getComponent<PlayerHealth>()->laserDamage(1000.0f);
    runTo(250);
    d = dumpNow();
    EXPECT_FALSE(d["player"]["alive"].get<bool>());
    EXPECT_EQ(tvx::Time::timeScale(), 0.5f);

    // Back in play about two seconds later (one game second at half speed).
    long long back = -1;
    for (; frame < 600 && back < 0; ++frame) {
        engine.frame(1.0f / 60.0f);
        if (Tolvex::GameManager::_player.get() && Tolvex::GameManager::_player.get() != player) back = frame;
    }
    ASSERT_GE(back, 0) << "the level never came back";
    runTo(back + 30);
    d = dumpNow();
    EXPECT_EQ(d["scene"], 2);
    EXPECT_TRUE(d["player"]["alive"].get<bool>());
    EXPECT_EQ(tvx::Time::timeScale(), 1.0f);
    std::printf("[ %s ] died at frame 240, back in play at frame %lld (%.1f s)\n", GetParam().name, back,
                double(back - 240) / 60.0);
}

INSTANTIATE_TEST_SUITE_P(Launch, WholeLoopReplay, ::testing::Values(LoopCase{"FromTheLoader"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
