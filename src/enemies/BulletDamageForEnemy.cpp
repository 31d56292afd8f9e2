/*
 * Sorts a contact by the other object's tag: the player or a wall switches the bullet off, another
 * enemy bullet does not. A contact whose other object is gone is ignored.
 */
#include "enemies/BulletDamageForEnemy.h"

#include "platform/Collision.h"
#include "platform/Object.h"
#include "platform/PhysicsWorld.h"

void BulletDamageForEnemy::onContact(const tvx::Collision& collision) {
    const tvx::Object* other = collision.other.get();
    if (!other) return;
    if (other->compareTag(playerTag)) object().setActive(false);
    if (other->compareTag(wallsTag)) object().setActive(false);
    if (other->compareTag(enemyBulletTag))
        tvx::PhysicsWorld::get().ignoreLayerCollision(kEnemyBulletLayer, kEnemyBulletLayer);
}
