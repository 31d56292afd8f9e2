/*
 * Ties the panel's widgets to the stored preferences in both directions. Listeners added at
 * creation write each change through `store`; every opening reads the preferences back into the
 * widgets. The aim assist has no widget value of its own, so its label is rebuilt from the
 * preference after each step.
 */
#include "ui/SettingsPanel.h"

#include <cmath>
#include <string_view>

#include "core/GameManager.h"
#include "core/PlayerPreferences.h"
#include "core/StoredKeys.h"
#include "platform/Audio.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"

namespace PP = Tolvex::PlayerPreferences;

namespace {

void store(std::string_view key, int value) {
    // The `has` test matters: a key not yet stored is written even if `get` already gives the same
    // number, which turns a default into a choice.
    if (tvx::Preferences::has(key) && tvx::Preferences::get(key) == value) return;
    tvx::Preferences::set(key, value);
    tvx::Preferences::save();
}

void listen(tvx::Slider* s, std::string_view key) {
    // Volumes are kept as whole percent, so 0.256 is stored as 26.
    if (s) s->onValueChanged.add([key](float v) { store(key, int(std::lround(v * 100.0f))); });
}

void listen(tvx::Toggle* t, std::string_view key) {
    if (t) t->onValueChanged.add([key](bool on) { store(key, on ? 1 : 0); });
}

// Auto-fire's default follows the control mode the next level will play in:
// the one playing now, or the menu's choice.
bool touchMode() {
    return Tolvex::GameManager::Mobile || tvx::Settings::has(Tolvex::StoredKeys::mobile);
}

} // namespace

// Listeners belong here and not in onEnable, where each opening would add another set.
void SettingsPanel::onCreate() {
    listen(musicSlider.get(), PP::musicVolumeKey);
    listen(effectsSlider.get(), PP::effectsVolumeKey);
    // The player hears a volume change while still dragging.
    if (tvx::Slider* s = musicSlider.get())
        s->onValueChanged.add([](float v) { tvx::Audio::setMusicVolume(v); });
    if (tvx::Slider* s = effectsSlider.get())
        s->onValueChanged.add([](float v) { tvx::Audio::setEffectsVolume(v); });
    listen(shakeToggle.get(), PP::screenShakeKey);
    listen(floatingToggle.get(), PP::floatingSticksKey);
    listen(leftHandedToggle.get(), PP::leftHandedKey);
    listen(autoFireToggle.get(), PP::autoFireKey);
    listen(hapticsToggle.get(), PP::hapticsKey);
}

void SettingsPanel::onEnable() {
    if (tvx::Slider* s = musicSlider.get()) s->setValue(PP::musicVolume());
    if (tvx::Slider* s = effectsSlider.get()) s->setValue(PP::effectsVolume());
    if (tvx::Toggle* t = shakeToggle.get()) t->setIsOnWithoutNotify(PP::screenShake());
    if (tvx::Toggle* t = floatingToggle.get()) t->setIsOnWithoutNotify(PP::floatingSticks());
    if (tvx::Toggle* t = leftHandedToggle.get()) t->setIsOnWithoutNotify(PP::leftHanded());
    // Set without notifying, or merely opening the panel would store the mode's default as the
    // player's choice.
    if (tvx::Toggle* t = autoFireToggle.get()) t->setIsOnWithoutNotify(PP::autoFire(touchMode()));
    if (tvx::Toggle* t = hapticsToggle.get()) t->setIsOnWithoutNotify(PP::haptics());
    showAim();
}

void SettingsPanel::NextAimAssist() {
    // Stepped on from what the player sees: the control mode's default until chosen.
    const Tolvex::Aim now = PP::aimAssist(Tolvex::GameManager::touchMode());
    // Any value other than the first two steps back to none, which closes the cycle.
    const Tolvex::Aim next = now == Tolvex::Aim::none                ? Tolvex::Aim::FindClosestTarget
                             : now == Tolvex::Aim::FindClosestTarget ? Tolvex::Aim::ChooseRandomTarget
                                                                     : Tolvex::Aim::none;
    // Stored before the label is redrawn, since showAim reads the preference again.
    store(PP::aimAssistKey, int(next));
    showAim();
}

void SettingsPanel::showAim() {
    tvx::Text* label = aimLabel.get();
    if (!label) return;
    switch (PP::aimAssist(Tolvex::GameManager::touchMode())) {
    case Tolvex::Aim::FindClosestTarget:
        label->text = "Aim assist: nearest enemy";
        break;
    case Tolvex::Aim::ChooseRandomTarget:
        label->text = "Aim assist: any enemy in range";
        break;
    default:
        label->text = "Aim assist: off";
        break;
    }
}
