/*
 * Sets the velocity once per activation, so the bullet must be placed and turned before it is
 * switched on.
 */
#include "enemies/EnemyBulletFlight.h"

#include "platform/Object.h"
#include "platform/RigidBody.h"

namespace Tolvex {

void EnemyBulletFlight::onEnable() {
    const glm::vec3 up = object().up();
    if (tvx::RigidBody* body = getComponent<tvx::RigidBody>())
        body->setVelocity(glm::vec2(up.x, up.y) * speed);
}

} // namespace Tolvex
