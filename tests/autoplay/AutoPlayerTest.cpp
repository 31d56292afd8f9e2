// The autoplay player in the game's own levels, as `tolvex --scene N --seed S
// --autoplay` runs it: within three minutes of game time it has shot enemies
// dead, broken rock, and fired with more than one of the weapons it chose.
// (The same seed giving the same game is app.SameRunTwiceScene*Autoplay.)
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "autoplay/AutoPlayer.h"
#include "core/GameManager.h"
#include "core/ScoreManager.h"
#include "hazards/FirePortal.h"
#include "level/LevelGeneration.h"
#include "platform/Dump.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "support/ReplayFixture.h"
#include "ui/StartWeapons.h"

namespace {

using tvxtest::LevelCase;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMostFrames = 3 * 60 * 60; // three minutes of game time

class Autoplay : public tvxtest::ReplayFixture<LevelCase> {
  protected:
    // What `tolvex --scene N --seed S --autoplay` does before its first frame.
    tvx::GameHooks startAutoplay(const LevelCase& c) {
        tvx::Random::seed(c.seed);
        tvx::CommandLine cli;
        cli.scene = c.scene;
        Tolvex::GameOptions options;
        options.autoplay = true;
        tvx::GameHooks hooks = Tolvex::gameHooks(options);
        hooks.configure(cli);
        std::string error;
        EXPECT_TRUE(tvx::SceneManager::loadBuildList(&error)) << error;
        EXPECT_TRUE(tvx::SceneManager::loadScene(c.scene));
        return hooks;
    }
    void TearDown() override {
        Tolvex::autoPlayer().reset();
        tvxtest::ReplayFixture<LevelCase>::TearDown();
    }
};

// Wall cells left in the scene's level, or -1 before it is built.
long wallCellsLeft() {
    const Tolvex::GameManager* gm = Tolvex::GameManager::_gameManager.get();
    const Tolvex::LevelGeneration* level = gm ? gm->levelGeneration.get() : nullptr;
    return level ? long(level->healthValues.size()) : -1;
}

TEST_P(Autoplay, KillsEnemiesBreaksRockAndFiresSeveralWeapons) {
    const LevelCase& c = GetParam();
    const tvx::GameHooks hooks = startAutoplay(c);
    ASSERT_TRUE(Tolvex::autoPlayer());

    tvx::Engine& engine = tvx::Engine::get();
    long walls = -1, broken = 0;
    int frame = 0;
    for (; frame < kMostFrames; ++frame) {
        hooks.autoplay();
        engine.frame(kFrame);
        const long left = wallCellsLeft();
        // A death rebuilds the level with all its rock: count only what breaks.
        if (walls >= 0 && left >= 0 && left < walls) broken += walls - left;
        walls = left;
        if (ScoreManager::enemiesKilled >= 3 && broken >= 5 && Tolvex::autoPlayer()->firedWith().size() >= 2)
            break;
    }
    const Tolvex::AutoPlayer& player = *Tolvex::autoPlayer();
    std::printf("[ %s ] %.0f s of game time: %d killed, %ld wall cells broken, %d switches, %zu weapons\n",
                c.name, frame * kFrame, ScoreManager::enemiesKilled, broken, player.switches(),
                player.firedWith().size());
    EXPECT_GE(ScoreManager::enemiesKilled, 3);
    EXPECT_GE(broken, 5);
    EXPECT_GE(player.firedWith().size(), 2u) << "every chosen weapon gets its turn";
    EXPECT_GE(player.switches(), 1);

    const nlohmann::json dump = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
    ASSERT_TRUE(dump["autoplay"].is_object());
    EXPECT_EQ(dump["autoplay"]["switches"], player.switches());
    EXPECT_EQ(dump["autoplay"]["firedWith"].size(), player.firedWith().size());
    // The whole loadout came to the level, and no stray key outlived it.
    const StartWeapons* panel = tvx::Engine::get().scene().findComponent<StartWeapons>(true);
    ASSERT_TRUE(panel);
    EXPECT_EQ(dump["player"]["ammo"].size(), panel->Weapons.size());
    const std::vector<int> loadout = Tolvex::AutoPlayer::loadoutNumbers();
    EXPECT_EQ(loadout.size() + 1, panel->Weapons.size()) << "every weapon but the always-carried one";
    for (int n : loadout)
        EXPECT_FALSE(tvx::Settings::has("weaponNumber" + std::to_string(n))) << n;
}

// A level's fire portal leads to the loader and on to the menu; a soak must
// not idle there for the rest of its hour. Through the menu's own focus and
// keys it starts the level it came from, with the whole loadout again.
TEST_P(Autoplay, BackInTheMenuItStartsTheSameLevelAgain) {
    const LevelCase& c = GetParam();
    const tvx::GameHooks hooks = startAutoplay(c);
    tvx::Engine& engine = tvx::Engine::get();
    for (int frame = 0; frame < 120; ++frame) {
        hooks.autoplay();
        engine.frame(kFrame);
    }
    // What the portal does when the player steps in.
    ASSERT_TRUE(tvx::SceneManager::loadScene(FirePortal::kLoaderScene));
    bool sawMenu = false;
    int frame = 0;
    for (; frame < 30 * 60 && !(sawMenu && Tolvex::GameManager::_player.get()); ++frame) {
        hooks.autoplay();
        engine.frame(kFrame);
        sawMenu = sawMenu || tvx::SceneManager::currentSceneNumber() == 1;
    }
    EXPECT_TRUE(sawMenu) << "the loader leads to the menu";
    EXPECT_EQ(tvx::SceneManager::currentSceneNumber(), c.scene) << "after " << frame << " frames";
    EXPECT_EQ(Tolvex::autoPlayer()->menuStarts(), 1);
    for (int more = 0; more < 10; ++more) {
        hooks.autoplay();
        engine.frame(kFrame);
    }
    const StartWeapons* panel = tvx::Engine::get().scene().findComponent<StartWeapons>(true);
    ASSERT_TRUE(panel);
    const nlohmann::json dump = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
    EXPECT_EQ(dump["player"]["ammo"].size(), panel->Weapons.size()) << "every weapon chosen again";
    EXPECT_EQ(dump["autoplay"]["menuStarts"], 1);
}

// A level with nothing left to fight is done: the autoplay walks into its
// fire portal, or, where no walk reaches one, leaves by the pause menu; either
// way it is back in the same level through the menu.
TEST_P(Autoplay, ADoneLevelIsLeftByThePortalOrThePauseMenuAndStartedAgain) {
    const LevelCase& c = GetParam();
    for (const bool withPortal : {true, false}) {
        SCOPED_TRACE(withPortal ? "by the portal" : "by the pause menu");
        Tolvex::autoPlayer().reset();
        const tvx::GameHooks hooks = startAutoplay(c);
        tvx::Engine& engine = tvx::Engine::get();
        const Tolvex::AutoPlayer& player = *Tolvex::autoPlayer();
        int frame = 0;
        for (; frame < 8 * 60 * 60 && player.menuStarts() == 0; ++frame) {
            // The level cleared as it fills: every enemy gone as it comes.
            if (const Tolvex::GameManager* gm = Tolvex::GameManager::_gameManager.get())
                for (const tvx::Ref<tvx::Object>& e : gm->Enemies)
                    if (tvx::Object* o = e.get(); o && !o->destroyPending()) tvx::destroy(o);
            if (!withPortal) {
                std::vector<FirePortal*> portals;
                engine.scene().findComponents(portals);
                for (FirePortal* p : portals)
                    tvx::destroy(&p->object());
            }
            hooks.autoplay();
            engine.frame(kFrame);
        }
        EXPECT_EQ(player.menuStarts(), 1) << "after " << frame << " frames";
        EXPECT_EQ(player.pauseExits(), withPortal ? 0 : 1);
        // A few frames more: the level starts and the pressed key is let go.
        for (int more = 0; more < 10; ++more) {
            hooks.autoplay();
            engine.frame(kFrame);
        }
        EXPECT_EQ(tvx::SceneManager::currentSceneNumber(), c.scene);
        EXPECT_TRUE(Tolvex::GameManager::_player.get());
        EXPECT_EQ(player.deaths(), 0);
    }
}

// Walled in at the start (seed 11 in the cave starts in a pocket of rock and
// veins) or with its first target out of reach, it digs its way out through
// the least rock, gives up on what it cannot break through to and fights what
// it finds: every seed kills within two minutes, and the dump's count goes on
// across reloads of the level.
class AutoplaySeeds : public Autoplay {};

TEST_P(AutoplaySeeds, KillsThreeEnemiesInTwoMinutes) {
    const LevelCase& c = GetParam();
    const tvx::GameHooks hooks = startAutoplay(c);
    ASSERT_TRUE(Tolvex::autoPlayer());
    const Tolvex::AutoPlayer& player = *Tolvex::autoPlayer();
    tvx::Engine& engine = tvx::Engine::get();
    int frame = 0;
    for (; frame < 2 * 60 * 60 && player.kills() < 3; ++frame) {
        hooks.autoplay();
        engine.frame(kFrame);
    }
    hooks.autoplay(); // the last frame's kills are counted as it next looks
    EXPECT_GE(player.kills(), 3) << "after " << frame * kFrame << " s of game time";
    const nlohmann::json dump = tvx::dump::snapshot(tvx::SceneManager::currentSceneNumber());
    EXPECT_EQ(dump["autoplay"]["kills"], player.kills());
}

std::vector<LevelCase> everySeed() {
    std::vector<LevelCase> cases;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        cases.push_back(LevelCase{"Cave", 2, seed});
        cases.push_back(LevelCase{"Tunnels", 3, seed});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoplaySeeds, ::testing::ValuesIn(everySeed()), [](const auto& info) {
    return std::string(info.param.name) + "Seed" + std::to_string(info.param.seed);
});

INSTANTIATE_TEST_SUITE_P(Levels, Autoplay,
                         ::testing::Values(LevelCase{"Cave", 2, 5}, LevelCase{"Tunnels", 3, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
