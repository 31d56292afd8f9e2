/*
 * Takes the score at start as already stored, so only later changes are saved; without a
 * ScoreManager nothing is.
 */
#include "core/KeepScore.h"

#include "platform/Object.h"

void KeepScore::onStart() {
    manager = getComponent<ScoreManager>();
    stored = ScoreManager::score;
}

void KeepScore::onLateUpdate() {
    ScoreManager* m = manager.get();
    if (!m || ScoreManager::score == stored) return;
    m->SaveScore();
    stored = ScoreManager::score;
}
