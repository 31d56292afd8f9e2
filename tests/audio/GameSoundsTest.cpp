// The game's own sounds, as their makers give them: each as long as its
// design says, heard (not silent), never clipped, starting and ending without
// a click, and the same every time; the music loops have no seam.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "audio/GameSounds.h"
#include "platform/Assets.h"

namespace {

struct Level {
    float peak = 0;
    double rms = 0;
};

Level levelOf(const std::vector<float>& s) {
    Level l;
    for (float v : s) {
        l.peak = std::max(l.peak, std::abs(v));
        l.rms += double(v) * v;
    }
    l.rms = s.empty() ? 0 : std::sqrt(l.rms / double(s.size()));
    return l;
}

// Clipping shows as samples sitting at the ceiling, or as a largest step
// between neighbours no real waveform at this rate makes.
void expectClean(const tvx::SoundBuffer& b, std::string_view name) {
    for (float v : b.samples)
        ASSERT_TRUE(std::isfinite(v)) << name;
    const Level l = levelOf(b.samples);
    EXPECT_LE(l.peak, 0.95f) << name << " would clip";
    EXPECT_GE(l.peak, 0.3f) << name << " is too quiet to hear";
    EXPECT_GE(l.rms, 0.03) << name << " is next to silent";
}

TEST(GameSounds, EveryEffectIsItsLengthHeardUnclippedAndFreeOfClicksAtItsEdges) {
    std::set<std::string_view> names;
    for (const Tolvex::GameSound& s : Tolvex::gameSounds()) {
        SCOPED_TRACE(std::string(s.name));
        EXPECT_TRUE(names.insert(s.name).second) << "named twice";
        const tvx::SoundBuffer b = s.make();
        EXPECT_EQ(b.channels, 1);
        EXPECT_NEAR(b.seconds(), s.seconds, 1.0 / tvx::Audio::kSampleRate);
        // Effects stay short, so a busy fight does not stack long tails.
        EXPECT_LE(s.seconds, 1.5f);
        expectClean(b, s.name);
        ASSERT_FALSE(b.samples.empty());
        EXPECT_LT(std::abs(b.samples.front()), 0.01f);
        EXPECT_LT(std::abs(b.samples.back()), 0.01f);
        EXPECT_GE(s.options.maxVoices, 1);
        EXPECT_GT(s.options.volume, 0.0f);
        EXPECT_LE(s.options.volume, 1.0f);
    }
}

TEST(GameSounds, EveryMusicLoopIsItsLengthInStereoAndJoinsItsStartWithoutASeam) {
    for (const Tolvex::GameMusic& m : Tolvex::gameMusic()) {
        SCOPED_TRACE(std::string(m.name));
        const tvx::SoundBuffer b = m.make();
        ASSERT_EQ(b.channels, 2);
        EXPECT_NEAR(b.seconds(), m.seconds, 1.0 / tvx::Audio::kSampleRate);
        EXPECT_GE(m.seconds, 10.0f) << "a loop this short repeats too plainly";
        expectClean(b, m.name);
        // The step from the last frame back to the first is no larger than the
        // steps the music makes anywhere else.
        float largest = 0;
        for (size_t i = 2; i < b.samples.size(); ++i)
            largest = std::max(largest, std::abs(b.samples[i] - b.samples[i - 2]));
        const size_t n = b.samples.size();
        for (size_t side = 0; side < 2; ++side)
            EXPECT_LE(std::abs(b.samples[side] - b.samples[n - 2 + side]), largest) << "side " << side;
    }
}

TEST(GameSounds, AMakerGivesTheSameSamplesEveryTime) {
    for (const Tolvex::GameSound& s : Tolvex::gameSounds())
        EXPECT_EQ(s.make().samples, s.make().samples) << s.name;
}

TEST(GameSounds, TheSoundsSceneDataAndTheComingWeaponsNameAreAllThere) {
    std::set<std::string_view> names;
    for (const Tolvex::GameSound& s : Tolvex::gameSounds())
        names.insert(s.name);
    for (const char* want :
         {"rifle_shot",     "twin_gun_shot", "machine_gun_shot", "laser_shot",  "lightning_zap",
          "grenade_launch", "flamethrower",  "rocket_launch",    "explosion",   "hit_wall",
          "hit_enemy",      "wall_break",    "enemy_death",      "player_hurt", "player_death",
          "pickup_health",  "pickup_ammo",   "ui_click",         "ad_open",     "ad_close",
          "ad_reward"})
        EXPECT_TRUE(names.contains(want)) << want;
}

// Every name a scene or prefab plays, as an event's argument or a player's
// own field, is a defined sound or track: a misspelt one would stay silent.
void collectNames(const nlohmann::json& j, std::vector<std::pair<std::string, bool>>& out) {
    if (j.is_object()) {
        // A template's member may stand for a record's (an object in place of a text).
        const auto text = [&](const char* key) {
            return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
        };
        const std::string op = text("operation"), type = text("type");
        if ((op == "PlaySound" || op == "PlayMusic") && j.contains("argument") && j["argument"].is_string())
            out.emplace_back(j["argument"].get<std::string>(), op == "PlayMusic");
        if (type == "SoundPlayer" && j.contains("sound"))
            out.emplace_back(j["sound"].get<std::string>(), false);
        if (type == "MusicPlayer" && j.contains("music"))
            out.emplace_back(j["music"].get<std::string>(), true);
        // A weapon record's sounds, which its behaviour plays on the mount.
        if (j.contains("behaviour") && j.contains("sounds") && j["sounds"].is_object())
            for (const auto& list : j["sounds"])
                for (const auto& name : list)
                    if (name.is_string()) out.emplace_back(name.get<std::string>(), false);
    }
    if (j.is_structured())
        for (const auto& v : j)
            collectNames(v, out);
}

TEST(GameSounds, EverySoundTheScenesAndPrefabsNameIsDefined) {
    std::set<std::string, std::less<>> sounds, music;
    for (const Tolvex::GameSound& s : Tolvex::gameSounds())
        sounds.emplace(s.name);
    for (const Tolvex::GameMusic& m : Tolvex::gameMusic())
        music.emplace(m.name);
    size_t named = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tvx::Assets::root())) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << entry.path();
        std::vector<std::pair<std::string, bool>> names;
        collectNames(doc, names);
        for (const auto& [name, isMusic] : names) {
            ++named;
            if (name.empty()) continue;
            EXPECT_TRUE(isMusic ? music.contains(name) : sounds.contains(name))
                << entry.path().filename() << " names \"" << name << "\"";
        }
    }
    EXPECT_GT(named, 20u) << "the shipped scenes and prefabs play their sounds by name";
}

} // namespace
