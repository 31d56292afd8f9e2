/*
 * Runs a pausing panel's buttons by pairing its visibility with the time scale: 0 when opened, 1
 * when closed. Loading a scene and restarting also set the scale to 1, so a stop made by
 * OpenShop() does not outlast the panel.
 */
#include "ui/ButtonController.h"

#include "core/PlayerPreferences.h"
#include "core/ScoreManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Time.h"

namespace {

constexpr const char* kNoPanel = "Please add Panel you want to Open or Close";

} // namespace

void ButtonController::OpenShop() {
    tvx::Object* panel = menuPanel.get();
    // Returning before the clock is touched keeps a missing panel from freezing the game with
    // nothing to close.
    if (!panel) {
        tvx::log::info(kNoPanel);
        return;
    }
    panel->setActive(true);
    tvx::Time::setTimeScale(0);
}

void ButtonController::CloseShop() {
    tvx::Object* panel = menuPanel.get();
    if (!panel) {
        tvx::log::info(kNoPanel);
        return;
    }
    panel->setActive(false);
    tvx::Time::setTimeScale(1);
}

void ButtonController::LoadScene(int SceneNumber) {
    tvx::Time::setTimeScale(1);
    // Leaving a level by the panel keeps its score as a record, as a death does.
    Tolvex::PlayerPreferences::recordScore(ScoreManager::score);
    tvx::Settings::save();
    tvx::SceneManager::loadScene(SceneNumber);
}

void ButtonController::Exit() {
    tvx::Engine::get().requestQuit();
}

bool ButtonController::panelOpen() const {
    const tvx::Object* panel = menuPanel.get();
    return panel && panel->activeSelf();
}

void ButtonController::Restart() {
    if (modeRestart) {
        tvx::Time::setTimeScale(1);
        // A mode that restarts itself bypasses LoadScene(), so this path neither records the score
        // nor saves the settings.
        if (modeRestart()) return;
    }
    LoadScene(tvx::SceneManager::currentSceneNumber());
}
