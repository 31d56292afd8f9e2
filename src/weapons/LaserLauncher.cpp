#include "weapons/LaserLauncher.h"

#include "platform/Collider.h"
#include "weapons/HitScan.h"
#include "weapons/ImpactWallDamage.h"
#include "weapons/Laser.h"
#include "weapons/WeaponHolder.h"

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
    lasers.makeContainer("Player Lasers");
    // Beams are only switched off at start: a beam's set-up runs when it is fired.
    lasers.fill(&object(), "LaserLauncher.lasers.amount", PoolReady::offOnly);
    // These two containers stand at the scene root.
    if (Poof) {
        puffs.makeContainer("Player puffs", true);
        puffs.fill(&object(), "LaserLauncher.puffs.amount");
    }
    if (ImpactEffect) {
        impacts.makeContainer("Player Impact Effect", true);
        impacts.fill(&object(), "LaserLauncher.impacts.amount");
    }
}

void LaserLauncher::onStart() {
    makeEndMarker();
    linkWeapon();
    makePools();
}

tvx::Object* LaserLauncher::getLaser() {
    return lasers.take();
}
tvx::Object* LaserLauncher::getPuff() {
    return puffs.take();
}
tvx::Object* LaserLauncher::getImpactEffect() {
    return impacts.take();
}

void LaserLauncher::onUpdate() {
    refreshAmmo();
    readTrigger();
    // On touch screens the trigger fires while held, whichever control holds it.
    if (mobile ? fire.held : keyboardFire()) Shoot();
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
        if (wallDamage)
            if (auto* walls = effect->getComponent<ImpactWallDamage>()) walls->damage = *wallDamage;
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
