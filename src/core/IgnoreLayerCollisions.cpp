/*
 * Passes each configured layer pair to the physics world as the component is created; a pair
 * outside the range is logged and skipped, and the rest still apply.
 */
#include "core/IgnoreLayerCollisions.h"

#include "platform/Log.h"
#include <string>

#include "platform/PhysicsWorld.h"

void IgnoreLayerCollisions::onCreate() {
    for (const glm::ivec2 p : pairs) {
        if (p.x < 0 || p.x > 31 || p.y < 0 || p.y > 31) {
            tvx::log::info("IgnoreLayerCollisions: no layer pair (" + std::to_string(p.x) + ", " +
                           std::to_string(p.y) + "); layers are 0 to 31.");
            continue;
        }
        tvx::PhysicsWorld::get().ignoreLayerCollision(p.x, p.y);
    }
}
