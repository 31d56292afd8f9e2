/*
 * Casts a weapon's ray, then lets the caller pass the resulting hit on to deal damage or to find a
 * point inside the struck object.
 */
#include "weapons/HitScan.h"

#include "core/DamageReceiver.h"
#include "platform/PhysicsWorld.h"

namespace Tolvex::hitScan {

tvx::RaycastHit castAhead(const tvx::Object& gun, float range, uint32_t layers) {
    const glm::vec3 at = gun.position();
    const glm::vec3 up = gun.up();
    return tvx::PhysicsWorld::get().raycast({at.x, at.y}, {up.x, up.y}, range, layers);
}

bool hurt(const tvx::RaycastHit& hit, target aimedAt, std::string_view enemyTag, std::string_view playerTag,
          int32_t damage, const tvx::Object& gun) {
    if (!hit) return false;
    const tvx::Object* struck = hit.object.get();
    if (!struck) return false;
    const bool aimedRight = (aimedAt == target::enemies && struck->compareTag(enemyTag)) ||
                            (aimedAt == target::player && struck->compareTag(playerTag));
    if (!aimedRight) return false;
    // A matching target that takes 0 damage counts as not hurt.
    return dealDamage(*struck, damage, damageSourceOf(gun)) > 0;
}

glm::vec3 pastSurface(const tvx::RaycastHit& hit) {
    // The normal points out of the surface, so subtracting it goes inward: point (10, 4) with
    // normal (-1, 0) gives (11, 4, 0).
    return {hit.point.x - hit.normal.x, hit.point.y - hit.normal.y, 0.0f};
}

} // namespace Tolvex::hitScan
