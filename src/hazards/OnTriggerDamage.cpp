#include "hazards/OnTriggerDamage.h"

#include "core/DamageReceiver.h"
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
    if (dealDamageAbove(victim, damage, damageSourceOf(object())) == 0) {
        tvx::log::info("OnTriggerDamage: \"" + victim.name() + "\" is tagged \"" + enemyTag +
                       "\" but has no HealthScore; it takes no damage");
        return;
    }
    PropsRecord::zoneHit();
}

} // namespace Tolvex
