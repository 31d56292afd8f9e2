/*
 * Shows the shared score, rebuilding the text on each update. Points not stored with SaveScore
 * before the next ScoreManager is created are lost, because creation overwrites the score with the
 * stored one.
 */
#include "core/ScoreManager.h"

#include <string>

#include "core/StoredKeys.h"
#include "platform/Object.h"
#include "platform/Settings.h"

void ScoreManager::onCreate() {
    text = object().getComponent<tvx::Text>();
    score = tvx::Settings::get(Tolvex::StoredKeys::Score, 0);
    enemiesKilled = 0;
}

void ScoreManager::onUpdate() {
    if (tvx::Text* t = text.get()) t->text = "Score: " + std::to_string(score);
}

void ScoreManager::SaveScore() {
    tvx::Settings::set(Tolvex::StoredKeys::Score, score);
}

void ScoreManager::LoadScore() {
    score = tvx::Settings::get(Tolvex::StoredKeys::Score, 0);
}
