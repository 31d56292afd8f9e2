#include "weapons/LaserLauncher.h"

#include "platform/Collider.h"
#include "platform/UiRect.h"
#include "weapons/HitScan.h"
#include "weapons/Laser.h"
#include "weapons/WeaponHolder.h"
#include "weapons/WeaponPool.h"

namespace Tolvex {

namespace {
// The end marker sits on a layer no weapon casts against, so a marker left in
// the open by a moving target never stops the next ray.
constexpr int kMarkerLayer = 2;
} // namespace

void LaserLauncher::makeEndMarker() {
    tvx::Object* marker = tvx::Object::create("tempLaser");
    marker->setLayer(kMarkerLayer);
    auto* box = marker->addComponent<tvx::BoxCollider>();
    box->isTrigger = true;
    box->size = {0.5f, 0.5f};
    hitObj = marker;
}

void LaserLauncher::makePools() {
    tvx::Object* lasers = weaponPool::makeContainer("Player Lasers");
    PlayerLasers = lasers;
    // Beams are only switched off at start: a beam's set-up runs when it is fired.
    if (const tvx::Object* original = laser.get())
        for (int i = 0; i < maxLasersAmount; ++i) {
            tvx::Object* copy = tvx::instantiate(*original, lasers);
            copy->setActive(false);
            lasersPool.push_back(copy);
        }
    if (Poof) {
        tvx::Object* puffs = tvx::Object::create("Player puffs");
        PlayerPuffs = puffs;
        weaponPool::fill(puffs, Puff, maxPuffAmount, Puffs);
    }
    if (ImpactEffect) {
        tvx::Object* effects = tvx::Object::create("Player Impact Effect");
        PlayerImpactEffect = effects;
        weaponPool::fill(effects, Effect, maxImpactAmount, ImpactEffects);
    }
}

void LaserLauncher::onStart() {
    makeEndMarker();
    linkWeapon();
    makePools();
}

tvx::Object* LaserLauncher::getLaser() {
    return weaponPool::take(PlayerLasers.get(), laser, expandLasers, lasersPool);
}
tvx::Object* LaserLauncher::getPuff() {
    return weaponPool::take(PlayerPuffs.get(), Puff, expandPuff, Puffs);
}
tvx::Object* LaserLauncher::getImpactEffect() {
    return weaponPool::take(PlayerImpactEffect.get(), Effect, expandEffect, ImpactEffects);
}

void LaserLauncher::onUpdate() {
    refreshAmmo();
    if (mobile) {
        if (holder) {
            if (trigger == Button) {
                if (ShootButton* b = m_Button.get()) shot = b->buttonDown;
            } else if (tvx::UiRect* knob = rt.get()) {
                // The stick fires by itself, without the flag; a knob at rest on either axis does not.
                const glm::vec2 p = knob->anchoredPosition;
                if (p.x != 0 && p.y != 0) Shoot();
            }
        }
        if (shot) Shoot();
        return;
    }
    if (keyboardFire()) Shoot();
    if (shot) Shoot();
}

void LaserLauncher::Shoot() {
    if (!cooledDown() || Ammo < 1) return;
    spendShot(_target == target::enemies);
    hit = hitScan::castAhead(object(), kRange, layers);
    onPlayerShoot.invoke();
    if (hit) {
        hitScan::hurt(hit, _target, enemyTag, playerTag, damage, object());
        endPosition = hitScan::pastSurface(hit);
        if (tvx::Object* marker = hitObj.get()) marker->setPosition(endPosition);
    } else {
        endPosition = {0, 1, 0};
        // Nothing within reach: the beam runs out to the end of the ray.
        if (tvx::Object* marker = hitObj.get()) {
            const glm::vec3 at = object().position();
            const glm::vec3 far = at + object().up() * kRange;
            marker->setPosition({far.x, far.y, 0});
        }
    }
    showShot();
    shakeCamera({});
}

void LaserLauncher::showShot() {
    tvx::Object* beam = getLaser();
    if (!beam) return;
    g = beam;
    tvx::Object& gun = object();
    beam->setPosition(gun.position());
    beam->setRotation(gun.rotation());
    if (Poof) {
        tvx::Object* puff = getPuff();
        if (!puff) return;
        puff->setPosition(beam->position());
        puff->setRotation(beam->rotation());
        puff->setActive(true);
    }
    // A miss has no surface to show an impact on.
    if (ImpactEffect && hit) {
        tvx::Object* effect = getImpactEffect();
        if (!effect) return;
        effect->setPosition(endPosition);
        effect->setRotation(glm::quat(1, 0, 0, 0));
        effect->setActive(true);
    }
    if (Laser* l = beam->getComponent<Laser>()) {
        l->startposition = beam;
        l->startWidth = startWidth;
        if (tvx::Object* marker = hitObj.get()) l->hitCollider = marker->getComponent<tvx::Collider>();
        l->lineDrawSpeed = lineDrawSpeed;
        l->widthSpeed = widthSpeed;
    }
    // A copy made as the pool grew is active as made, before its settings came.
    if (beam->activeSelf()) beam->setActive(false);
    beam->setActive(true);
}

} // namespace Tolvex
