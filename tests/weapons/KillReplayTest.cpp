// The kill replays in tests/weapons/replays through the game's own scenes: the
// player stands and holds the trigger for fifteen seconds, the machine gun
// aimed by the mouse in the cave and by the aiming stick in the tunnels, while
// the enemies close in, until at least one of them dies. Its score shows at
// once and the state dump counts the kill, the shots and the ammunition spent.
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "core/ScoreManager.h"
#include "platform/Dump.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "player/PlayerFixture.h"
#include "support/ReplayFixture.h"
#include "weapons/PlayerWeapon.h"

namespace {

struct KillCase {
    const char* name;
    int scene;
    bool touch;
    uint64_t seed;
};
void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kReplays = tvxtest::replaysOf("weapons");

constexpr int kFrames = 920; // the trigger is held from frame 30 to 900

using KillReplay = tvxtest::ReplayFixture<KillCase>;

TEST_P(KillReplay, ThePlayerShootsAnEnemyDeadAndTheScoreShowsIt) {
    const KillCase& c = GetParam();
    if (c.touch) aimAndFireByHand(); // the sticks aim and fire, as recorded
    ASSERT_TRUE(
        start(c.scene, c.seed, c.touch, kReplays + (c.touch ? "kill_touch.json" : "kill_keyboard.json")));

    tvx::Engine& engine = tvx::Engine::get();
    const int shotsBefore = Tolvex::PlayerWeapon::shotsFired;
    int score = 0, firstKill = -1;
    for (int frame = 0; frame < kFrames; ++frame) {
        engine.frame(1.0f / 60.0f);
        ASSERT_GE(ScoreManager::score, score) << "frame " << frame;
        // The score also rises for props broken on the way (a barrel, a
        // crate): the first kill is the first enemy down.
        if (ScoreManager::enemiesKilled > 0 && firstKill < 0) firstKill = frame;
        score = ScoreManager::score;
    }
    EXPECT_GE(firstKill, 0) << "no enemy died in " << kFrames << " frames";
    EXPECT_GE(ScoreManager::enemiesKilled, 1);
    std::printf("[ %s ] first kill at frame %d; %d killed, score %d\n", c.name, firstKill,
                ScoreManager::enemiesKilled, ScoreManager::score);

    const tvx::Text* shown = tvx::Engine::get().scene().find("HUD/Score")->getComponent<tvx::Text>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, "Score: " + std::to_string(score));
    EXPECT_EQ(tvx::Settings::get("Score", -1), score) << "stored, for the next scene to read back";

    const nlohmann::json dump = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
    EXPECT_GE(dump["enemies"]["killed"].get<int>(), 1);
    EXPECT_EQ(dump["score"].get<int>(), score);
    const int shots = Tolvex::PlayerWeapon::shotsFired - shotsBefore;
    EXPECT_GT(shots, 100) << "about one shot every 0.12 s for 14.5 s";
    EXPECT_EQ(dump["shots"].get<int>(), Tolvex::PlayerWeapon::shotsFired);
    EXPECT_EQ(dump["player"]["weapon"], "Machine Gun");
    // Nothing chosen, so the machine gun alone, 400 rounds less a round a shot
    // (and whatever pickups the dead dropped and the player walked over: none, it stands).
    EXPECT_EQ(dump["player"]["ammo"].dump(), R"({"Machine Gun":)" + std::to_string(400 - shots) + "}");
}

INSTANTIATE_TEST_SUITE_P(Scenes, KillReplay,
                         ::testing::Values(KillCase{"CaveKeyboard", 2, false, 5},
                                           KillCase{"TunnelsTouch", 3, true, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
