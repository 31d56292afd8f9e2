/*
 * Records the running score, where asked to, before reading the best, so a new record shows at
 * once.
 */
#include "ui/BestScoreText.h"

#include "core/PlayerPreferences.h"
#include "core/ScoreManager.h"
#include "platform/Object.h"
#include "platform/Text.h"

void BestScoreText::onEnable() {
    if (recordOnShow) Tolvex::PlayerPreferences::recordScore(ScoreManager::score);
    if (tvx::Text* t = getComponent<tvx::Text>())
        t->text = prefix + std::to_string(Tolvex::PlayerPreferences::bestScore());
}
