/*
 * Runs a cooldown down each frame and, once it is spent and range and mode allow, takes an idle
 * bullet from the pool, sets it at the muzzle and only then switches it on. The pool is filled
 * once at start, after its parent object is made, because new bullets are created under that
 * parent.
 */
#include "enemies/EnemyShootingNew.h"

#include "core/GameManager.h"
#include "enemies/AI_movement.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace Tolvex {

void EnemyShootingNew::onStart() {
    player = GameManager::_player;
    if (!player) tvx::log::info("No Player");
    if (!bulletPrefab) tvx::log::info("Prefab Needed!");
    GameManager* gm = GameManager::_gameManager.get();
    EnemyBullets = tvx::Object::create("Enemy bullets", gm ? gm->PoolParent.get() : nullptr);
    for (int i = 0; i < maxBulletAmount; ++i)
        bullets.push_back(makeBullet());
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

tvx::Object* EnemyShootingNew::getBullet() {
    for (const auto& b : bullets)
        if (tvx::Object* o = b.get(); o && !o->activeInScene()) return o;
    if (!expand) return nullptr;
    tvx::Object* extra = makeBullet();
    if (extra) bullets.push_back(extra);
    return extra;
}

// Every bullet waits switched off, a new one included: a bullet switched on
// where it was made and then set at the muzzle would be swept across the
// level to get there.
tvx::Object* EnemyShootingNew::makeBullet() {
    const tvx::Object* prefab = bulletPrefab.get();
    if (!prefab) return nullptr;
    tvx::Object* b = tvx::instantiate(*prefab, EnemyBullets.get());
    b->setActive(false);
    return b;
}

} // namespace Tolvex
