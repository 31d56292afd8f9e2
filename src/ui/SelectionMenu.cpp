#include "ui/SelectionMenu.h"

#include "core/StoredKeys.h"
#include "platform/Device.h"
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
    // A phone has no keyboard: each of its visits starts in touch mode, held
    // for the run and never written (the "Touch controls" toggle, woken after
    // this, shows it on; untick it and the choice is the player's, as ever).
    if (tvx::Device::isMobile()) tvx::Settings::setForRun(Tolvex::StoredKeys::mobile, 1);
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
