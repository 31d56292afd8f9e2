#include "hazards/FirePortal.h"

#include "hazards/PropsRecord.h"
#include "platform/Collider.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"

void FirePortal::onTrigger(tvx::Collider& other) {
    if (other.object().tag() != kPlayerTag) return;
    Tolvex::PropsRecord::portalEntered();
    // Asked for inside the step, so the switch comes at the frame's end.
    tvx::SceneManager::loadScene(kLoaderScene);
}
