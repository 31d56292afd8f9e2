#include "weapons/LightningBolt.h"

#include "weapons/HitScan.h"
#include "weapons/Lightning.h"
#include "weapons/WeaponPool.h"

namespace Tolvex {

void LightningBolt::onStart() {
    tr = tvx::Object::create("temp");
    linkWeapon();
    if (Poof) {
        tvx::Object* puffs = weaponPool::makeContainer("Player puffs");
        PlayerPuffs = puffs;
        weaponPool::fill(puffs, Puff, maxPuffAmount, Puffs);
    }
    if (ImpactEffect) {
        tvx::Object* effects = weaponPool::makeContainer("Player Impact Effect");
        PlayerImpactEffect = effects;
        weaponPool::fill(effects, Effect, maxImpactAmount, ImpactEffects);
    }
}

tvx::Object* LightningBolt::getPuff() {
    return weaponPool::take(PlayerPuffs.get(), Puff, expandPuff, Puffs);
}
tvx::Object* LightningBolt::getImpactEffect() {
    return weaponPool::take(PlayerImpactEffect.get(), Effect, expandEffect, ImpactEffects);
}

void LightningBolt::onUpdate() {
    refreshAmmo();
    touchFireInput();
    if (mobile) {
        shoot = PlayerWeapon::shot;
        if (shoot) shot();
        return;
    }
    if (keyboardFire()) shot();
    shoot = PlayerWeapon::shot;
    if (shoot) shot();
}

void LightningBolt::shot() {
    if (!cooledDown() || Ammo < 1) return;
    spendShot(_target == target::enemies);
    onPlayerShoot.invoke();
    hit = hitScan::castAhead(object(), kRange, layers);
    hitScan::hurt(hit, _target, enemyTag, playerTag, damage, object());
    const glm::vec3 at = object().position();
    if (hit && NumToSpawn > 0) {
        const tvx::Object* prefab = lightningPrefab.get();
        for (int i = 0; i < NumToSpawn && prefab; ++i) {
            tvx::Object* stroke = tvx::instantiate(*prefab, at, glm::quat(1, 0, 0, 0));
            const glm::vec3 past = hitScan::pastSurface(hit);
            hitPosition = {past.x, past.y};
            if (tvx::Object* end = tr.get()) end->setPosition({hitPosition, 0});
            if (::Lightning* l = stroke->getComponent<::Lightning>()) l->EndPoint = tr;
            // Templates wait switched off, so that a stroke starts with its end point set.
            stroke->setActive(true);
        }
    }
    shakeCamera({});
    if (Poof) {
        tvx::Object* puff = getPuff();
        if (!puff) return;
        puff->setPosition(at);
        puff->setRotation(object().rotation());
        puff->setActive(true);
    }
    if (ImpactEffect && hit) {
        tvx::Object* effect = getImpactEffect();
        if (!effect) return;
        effect->setPosition({hitPosition, 0});
        const tvx::Object* struck = hit.object.get();
        effect->setRotation(struck ? struck->rotation() : glm::quat(1, 0, 0, 0));
        effect->setActive(true);
    }
}

} // namespace Tolvex
