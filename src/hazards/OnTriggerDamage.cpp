#include "hazards/OnTriggerDamage.h"

#include "enemies/HealthScore.h"
#include "hazards/PropsRecord.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace Tolvex {

void OnTriggerDamage::onUpdate() {
    if (removalAsked_) return;
    removalAsked_ = true;
    tvx::destroy(&object(), Time);
}

void OnTriggerDamage::onTrigger(tvx::Collider& other) {
    tvx::Object& victim = other.object();
    if (victim.tag() != enemyTag) return;
    // An enemy's shape may sit on a child of the object that keeps its health.
    HealthScore* health = victim.getComponentInParent<HealthScore>();
    if (!health) {
        tvx::log::info("OnTriggerDamage: \"" + victim.name() + "\" is tagged \"" + enemyTag +
                       "\" but has no HealthScore; it takes no damage");
        return;
    }
    health->laserDamage(damage);
    PropsRecord::zoneHit();
}

} // namespace Tolvex
