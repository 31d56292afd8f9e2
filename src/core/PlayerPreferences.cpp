/*
 * Each getter asks tvx::Preferences again on every call and supplies its own default, so no value
 * is cached here.
 */
#include "core/PlayerPreferences.h"

#include <algorithm>

#include "platform/Preferences.h"

namespace Tolvex::PlayerPreferences {

namespace {

float percent(std::string_view key) {
    // Clamped before the division: a stored 150 gives 1.0 and a stored -5 gives 0.
    return float(std::clamp(tvx::Preferences::get(key, 80), 0, 100)) / 100.0f;
}

} // namespace

float musicVolume() {
    return percent(musicVolumeKey);
}

float effectsVolume() {
    return percent(effectsVolumeKey);
}

bool screenShake() {
    return tvx::Preferences::get(screenShakeKey, 1) != 0;
}

Aim aimAssist() {
    return aimAssist(false);
}

Aim aimAssist(bool touchMode) {
    const int v = tvx::Preferences::get(aimAssistKey, int(touchMode ? Aim::FindClosestTarget : Aim::none));
    // Any other stored number reads as none, in touch mode too; the touch default applies only
    // while the key is unset.
    return v == int(Aim::FindClosestTarget) || v == int(Aim::ChooseRandomTarget) ? Aim(v) : Aim::none;
}

bool floatingSticks() {
    return tvx::Preferences::get(floatingSticksKey, 0) != 0;
}

bool leftHanded() {
    return tvx::Preferences::get(leftHandedKey, 0) != 0;
}

bool haptics() {
    return tvx::Preferences::get(hapticsKey, 1) != 0;
}

bool autoFire(bool touchMode) {
    return tvx::Preferences::get(autoFireKey, touchMode ? 1 : 0) != 0;
}

int bestScore() {
    return tvx::Preferences::get(bestScoreKey, 0);
}

bool recordScore(int score) {
    // A tie is no record, and with nothing stored a score of 0 is not written.
    if (score <= bestScore()) return false;
    tvx::Preferences::set(bestScoreKey, score);
    tvx::Preferences::save();
    return true;
}

} // namespace Tolvex::PlayerPreferences
