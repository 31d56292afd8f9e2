// The sounds as the shipped scenes wire them: the kill replays in both
// levels play the level's music, the gun in hand, its bullets striking rock,
// the walls breaking, the enemies' hits and deaths; the menu replay clicks
// its toggles and button to its own music, then the cave's takes over; the
// grenade launcher's shots and blasts, the laser and the flamethrower sound too. Each
// sound stays within its voice cap all the while.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/GameSounds.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "support/ReplayFixture.h"
#include "support/WeaponNumbers.h"

namespace {

struct LevelCase {
    const char* name;
    int scene;
    bool touch;
    const char* replay;
    int frames;
    const char* music;
    std::vector<const char*> heard;
    std::vector<const char*> chosen = {}; // weapons stored as chosen, as the menu leaves them
};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

using SoundsInTheLevels = tvxtest::ReplayFixture<LevelCase>;

TEST_P(SoundsInTheLevels, TheSceneDataPlaysItsSoundsWithinTheirVoiceCaps) {
    const LevelCase& c = GetParam();
    tvx::Audio::stopMusic(0);
    for (const char* name : c.chosen)
        tvx::Settings::set("weaponNumber" + std::to_string(tvxtest::weaponNumber(name)), 1);
    ASSERT_TRUE(
        start(c.scene, 5, c.touch, tvxtest::replaysOf(c.name[0] == 'm' ? "ui" : "weapons") + c.replay));
    for (int frame = 0; frame < c.frames; ++frame) {
        tvx::Engine::get().frame(1.0f / 60.0f);
        for (const Tolvex::GameSound& s : Tolvex::gameSounds())
            ASSERT_LE(tvx::Audio::voices(s.name), s.options.maxVoices) << s.name << " at frame " << frame;
    }
    EXPECT_EQ(tvx::Audio::music(), c.music);
    for (const char* name : c.heard)
        EXPECT_GT(tvx::Audio::timesPlayed(name), 0u) << name;
    for (const tvx::log::Line& l : tvx::log::lines())
        EXPECT_EQ(l.text.find("SoundPlayer:"), std::string::npos) << l.text;
}

INSTANTIATE_TEST_SUITE_P(
    Replays, SoundsInTheLevels,
    ::testing::Values(LevelCase{"kill_cave",
                                2,
                                false,
                                "kill_keyboard.json",
                                920,
                                "music_cave",
                                {"machine_gun_shot", "hit_wall", "wall_break", "hit_enemy", "enemy_death"}},
                      LevelCase{"kill_tunnels",
                                3,
                                true,
                                "kill_touch.json",
                                920,
                                "music_tunnels",
                                {"machine_gun_shot", "hit_enemy", "enemy_death"}},
                      LevelCase{"explosives_cave",
                                2,
                                false,
                                "explosives_wall.json",
                                600,
                                "music_cave",
                                {"grenade_launch", "explosion", "wall_break"},
                                {"Grenade Launcher", "Flamethrower"}},
                      LevelCase{"hitscan_tunnels",
                                3,
                                false,
                                "fire_keyboard.json",
                                340,
                                "music_tunnels",
                                {"laser_shot", "wall_break"},
                                {"Laser", "Lightning"}},
                      LevelCase{"flame_cave",
                                2,
                                false,
                                "fire_keyboard.json",
                                340,
                                "music_cave",
                                {"flamethrower"},
                                {"Flamethrower"}},
                      LevelCase{"menu_to_cave",
                                1,
                                false,
                                "menu_to_cave.json",
                                300,
                                "music_cave",
                                {"ui_toggle", "ui_click", "twin_gun_shot", "weapon_switch"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
