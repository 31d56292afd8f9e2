#include "player/AddHealth.h"

#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/Object.h"
#include "player/PlayerHealth.h"

void AddHealth::onContact(const tvx::Collision& collision) {
    touched(collision.other.get());
}

void AddHealth::onTrigger(tvx::Collider& other) {
    touched(&other.object());
}

void AddHealth::touched(tvx::Object* other) {
    // Destroying only marks the pickup; a second touch in the same step must not heal again.
    if (used_ || !other || !other->compareTag(playerTag)) return;
    PlayerHealth* health = other->getComponent<PlayerHealth>();
    if (!health) return;
    used_ = true;
    health->GetMoreHealth(healthValue);
    tvx::destroy(&object());
}
