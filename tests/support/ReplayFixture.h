#pragma once
// A game scene played from a recorded replay, as `tolvex --scene N --seed S
// --input FILE [--mobile]` plays it: a fresh engine that knows every component,
// sprite and dump section of the game, empty stored settings, and the player's
// static slots cleared before and after. Cases are a table (TestWithParam).
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "art/GameArt.h"
#include "core/PlayerPreferences.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Reflection.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "player/PlayerFixture.h"

namespace tvxtest {

// A case that needs no more than a level and a seed: the game plays it
// without a replay, by itself or from the test's own steps.
struct LevelCase {
    const char* name;
    int scene;
    uint64_t seed;
};
inline void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

// The replay scripts of one test folder, e.g. replaysOf("weapons").
inline std::string replaysOf(const char* folder) {
    return (std::filesystem::path(TOLVEX_TEST_DATA).parent_path() / folder / "replays").string() + "/";
}

template <class Case> class ReplayFixture : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        tvx::log::setEcho(false);
        tvx::log::clear();
        tvx::Engine::reset();
        playertest::resetPlayerSlots();
        tvx::Settings::resetInMemory();
        tvx::Preferences::resetInMemory();
        tvx::registerPlatformComponents();
        Tolvex::registerGameComponents();
        Tolvex::registerGameArt();
        Tolvex::gameHooks().provideDumpValues();
    }
    void TearDown() override {
        tvx::Engine::reset();
        tvx::Settings::resetInMemory();
        tvx::Preferences::resetInMemory();
        playertest::resetPlayerSlots();
        tvx::Time::setTimeScale(1);
    }

    // The player's choice of no aim assist and no auto-fire, for a replay that
    // aims and fires by hand: in touch mode both would otherwise be on until chosen.
    static void aimAndFireByHand() {
        tvx::Preferences::set(Tolvex::PlayerPreferences::aimAssistKey, int(Tolvex::Aim::none));
        tvx::Preferences::set(Tolvex::PlayerPreferences::autoFireKey, 0);
    }

    // Seeds the game, loads the replay script and starts `scene` from the
    // build list; `touch` is what --mobile does.
    static ::testing::AssertionResult start(int scene, uint64_t seed, bool touch, const std::string& replay) {
        tvx::Random::seed(seed);
        if (touch) tvx::Settings::set("mobile", 1);
        std::string error;
        if (!tvx::Input::loadReplay(replay, error)) return ::testing::AssertionFailure() << error;
        if (!tvx::SceneManager::loadBuildList(&error)) return ::testing::AssertionFailure() << error;
        if (!tvx::SceneManager::loadScene(scene))
            return ::testing::AssertionFailure() << "scene " << scene << " did not load";
        return ::testing::AssertionSuccess();
    }
};

} // namespace tvxtest
