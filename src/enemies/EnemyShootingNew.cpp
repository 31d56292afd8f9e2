#include "enemies/EnemyShootingNew.h"

#include "core/GameManager.h"
#include "enemies/AI_movement.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace Tolvex {

void EnemyShootingNew::onStart() {
    player = GameManager::_player;
    if (!player) tvx::log::info("No Player");
    if (!bullets.prefab) tvx::log::info("Prefab Needed!");
    bullets.makeContainer("Enemy bullets");
    // Only switched off, at start and when grown: see getBullet.
    bullets.fill(&object(), "EnemyShootingNew.bullets.amount", PoolReady::offOnly);
    AIMove = object().getComponentInParent<AI_movement>();
}

void EnemyShootingNew::onUpdate() {
    // The timer keeps falling below zero while no shot is allowed, so the gun fires in the first
    // frame that allows one. A shot sets it afresh instead of adding to it, so waiting saves up no
    // extra shots.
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
    // The cooldown has already restarted by now, so an empty pool costs this shot and the next try
    // comes fireDelay seconds later.
    if (!b) return;
    b->setPosition(object().position() + object().rotation() * bulletOffset);
    b->setRotation(object().rotation());
    b->setActive(true);
    onEnemyShoot.invoke();
}

// Every bullet waits switched off, a new one included: a bullet switched on
// where it was made and then set at the muzzle would be swept across the
// level to get there.
tvx::Object* EnemyShootingNew::getBullet() {
    return bullets.pool({.fallback = nullptr, .ready = PoolReady::offOnly, .grownSwitchedOff = true})
        .take(bullets.expand);
}

} // namespace Tolvex
