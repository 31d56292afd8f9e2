/*
 * Three stateless steps of a hit-scan shot: castAhead finds what the ray meets, hurt applies
 * damage to it, and pastSurface gives a point for effects. Only hurt checks for a miss, so callers
 * of pastSurface must do so themselves.
 */
#include "weapons/HitScan.h"

#include "enemies/HealthScore.h"
#include "platform/PhysicsWorld.h"
#include "player/PlayerHealth.h"

namespace Tolvex::hitScan {

tvx::RaycastHit castAhead(const tvx::Object& gun, float range, uint32_t layers) {
    const glm::vec3 at = gun.position();
    const glm::vec3 up = gun.up();
    return tvx::PhysicsWorld::get().raycast({at.x, at.y}, {up.x, up.y}, range, layers);
}

bool hurt(const tvx::RaycastHit& hit, target aimedAt, std::string_view enemyTag, std::string_view playerTag,
          int32_t damage) {
    if (!hit) return false;
    tvx::Object* struck = hit.object.get();
    if (!struck) return false;
    // The tag alone is not enough: without the matching health component the result is false.
    if (aimedAt == target::enemies && struck->compareTag(enemyTag)) {
        if (HealthScore* health = struck->getComponent<HealthScore>()) {
            health->laserDamage(damage);
            return true;
        }
    } else if (aimedAt == target::player && struck->compareTag(playerTag)) {
        if (PlayerHealth* health = struck->getComponent<PlayerHealth>()) {
            health->laserDamage(float(damage));
            return true;
        }
    }
    return false;
}

glm::vec3 pastSurface(const tvx::RaycastHit& hit) {
    // A hit at (4, 2) with normal (-1, 0) gives (5, 2, 0).
    return {hit.point.x - hit.normal.x, hit.point.y - hit.normal.y, 0.0f};
}

} // namespace Tolvex::hitScan
