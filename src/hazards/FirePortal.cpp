#include "hazards/FirePortal.h"

#include "core/PlayerPreferences.h"
#include "core/ScoreManager.h"
#include "hazards/PropsRecord.h"
#include "platform/Collider.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"

void FirePortal::onTrigger(tvx::Collider& other) {
    if (other.object().tag() != kPlayerTag) return;
    if (modeEntered && modeEntered()) return;
    Tolvex::PropsRecord::portalEntered();
    // Leaving by the portal ends the level as the pause menu's exit and a death
    // do: its score is kept as a record before the loader's menu starts afresh.
    Tolvex::PlayerPreferences::recordScore(ScoreManager::score);
    // Asked for inside the step, so the switch comes at the frame's end.
    tvx::SceneManager::loadScene(kLoaderScene);
}
