#pragma once
// The player's preferences and records, kept in the preferences file beside
// the stored settings (platform/Preferences.h), which the selection menu's
// erase never reaches. Plain reads with the defaults filled in: the sound
// reads the volumes here, the levels the rest.
#include <string_view>

#include "core/Aim.h"

namespace Tolvex::PlayerPreferences {

inline constexpr std::string_view musicVolumeKey = "musicVolume";     // percent, 0 to 100
inline constexpr std::string_view effectsVolumeKey = "effectsVolume"; // percent, 0 to 100
inline constexpr std::string_view screenShakeKey = "screenShake";     // 1 on, 0 off
inline constexpr std::string_view aimAssistKey = "aimAssist";         // an Aim value
inline constexpr std::string_view floatingSticksKey = "floatingSticks";
inline constexpr std::string_view leftHandedKey = "leftHanded";
inline constexpr std::string_view bestScoreKey = "bestScore";
inline constexpr std::string_view autoFireKey = "autoFire"; // 1 on, 0 off
inline constexpr std::string_view hapticsKey = "haptics";   // 1 on, 0 off

// 0 to 1; 0.8 until the player sets one.
float musicVolume();
float effectsVolume();
bool screenShake(); // on until switched off
Aim aimAssist();    // Aim::none (off) until chosen
// The same, with the default for the control mode: until the player chooses,
// "nearest" (Aim::FindClosestTarget) in touch mode, where a thumb cannot aim
// and move at once, and off otherwise.
Aim aimAssist(bool touchMode);
bool floatingSticks(); // off: the sticks stay where the layout puts them
bool leftHanded();     // off: movement left, aiming right
int bestScore();
bool haptics(); // on until switched off
// Fires at the aim-assisted target on its own: until the player chooses, on
// in touch mode (one thumb moves, the game shoots) and off otherwise.
bool autoFire(bool touchMode);

// Stores `score` as the best when it beats it; true when it did.
bool recordScore(int score);

} // namespace Tolvex::PlayerPreferences
