#include "enemies/EnemyShootingNew.h"

#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "enemies/AI_movement.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace Tolvex {

void EnemyShootingNew::onStart() {
    player = GameManager::_player;
    if (!player) tvx::log::info("No Player");
    if (!bulletPrefab) tvx::log::info("Prefab Needed!");
    EnemyBullets = GameManager::makePoolContainer("Enemy bullets");
    pool().fill(maxBulletAmount, &object(), "EnemyShootingNew.maxBulletAmount");
    AIMove = object().getComponentInParent<AI_movement>();
}

void EnemyShootingNew::onUpdate() {
    cooldownTimer -= tvx::Time::deltaTime();
    const tvx::Object* target = player.get();
    if (cooldownTimer > 0 || !target) return;
    const AI_movement* move = AIMove.get();
    if (glm::distance(object().position(), target->position()) < FireEnableDistance && move &&
        move->_modes == activeMode) {
        cooldownTimer = fireDelay;
        Shoot();
    }
}

void EnemyShootingNew::Shoot() {
    tvx::Object* b = getBullet();
    if (!b) return;
    b->setPosition(object().position() + object().rotation() * bulletOffset);
    b->setRotation(object().rotation());
    b->setActive(true);
    onEnemyShoot.invoke();
}

tvx::Object* EnemyShootingNew::getBullet() {
    return pool().take(expand);
}

// Every bullet waits switched off, a new one included: a bullet switched on
// where it was made and then set at the muzzle would be swept across the
// level to get there.
ObjectPool EnemyShootingNew::pool() {
    return ObjectPool(bulletPrefab, bullets, EnemyBullets,
                      {.fallback = nullptr, .ready = ObjectPool::Ready::offOnly, .grownSwitchedOff = true});
}

} // namespace Tolvex
