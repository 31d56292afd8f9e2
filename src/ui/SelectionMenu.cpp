/*
 * Holds the player's choices as the presence of keys in the stored settings. Selecting flips a key
 * instead of setting it to a given state, so the start clears the settings to make each choice
 * begin absent.
 */
#include "ui/SelectionMenu.h"

#include "core/StoredKeys.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"

namespace {

void togglePresence(const std::string& key) {
    if (tvx::Settings::has(key))
        tvx::Settings::remove(key);
    else
        tvx::Settings::set(key, 1);
}

} // namespace

void SelectionMenu::onStart() {
    tvx::Settings::clear();
}

void SelectionMenu::SelectWeapon(std::string weaponNumber) {
    togglePresence(Tolvex::StoredKeys::weaponNumberPrefix + weaponNumber);
}

void SelectionMenu::SelectControls() {
    togglePresence(Tolvex::StoredKeys::mobile);
}

void SelectionMenu::LoadScene(int SceneNumber) {
    tvx::Settings::save();
    tvx::SceneManager::loadScene(SceneNumber);
}

void SelectionMenu::Exit() {
    tvx::Engine::get().requestQuit();
}
