#include "weapons/MachineGun.h"

#include <cmath>

#include "core/DamageReceiver.h"
#include "core/DataCeiling.h"
#include "core/ShotReach.h"
#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Maths.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "weapons/BulletDamage.h"
#include "weapons/GunDamage.h"

namespace Tolvex {

namespace {
constexpr float kDegToRad = 0.017453292f;
} // namespace

glm::vec2 MachineGun::DegreeToVector2(float degree) {
    return RadianToVector2(degree * kDegToRad);
}

// Gives a unit vector measured from the x axis: 0 gives (1, 0), and a quarter turn gives about (0,
// 1).
glm::vec2 MachineGun::RadianToVector2(float radian) {
    return {std::cos(radian), std::sin(radian)};
}

void MachineGun::onStart() {
    linkWeapon();
    player = GameManager::_player;
    amountOfGuns = keepUnder(amountOfGuns, kMaxGuns, &object(), "MachineGun.amountOfGuns");
    bullets.makeContainer("Player bullets");
    puffs.makeContainer("Player puffs");
    bullets.fill(&object(), "MachineGun.bullets.amount");
    shells.makeContainer("Player shells");
    shells.fill(&object(), "MachineGun.shells.amount");
    puffs.fill(&object(), "MachineGun.puffs.amount");
}

tvx::Object* MachineGun::getBullet() {
    return bullets.take();
}
tvx::Object* MachineGun::getShell() {
    return shells.take();
}
tvx::Object* MachineGun::getPuff() {
    return puffs.take();
}

void MachineGun::onFixedUpdate() {
    touchFireInput();
}

void MachineGun::onUpdate() {
    readTrigger();
    if (shot) Shoot();
    if (keyboardFire()) Shoot();
    refreshAmmo();
}

float MachineGun::reach() const {
    const tvx::Object* bullet = bullets.prefab.get();
    if (!bullet) return 0;
    const ShotReach* shot = bullet->getComponent<ShotReach>();
    return shot ? shot->flightReach() : 0;
}

// One unit of ammunition pays for the whole shot, however many barrels fire. It is spent before
// spawning, so a shot cut short by an empty pool still costs ammunition and cooldown, but gives no
// shake and no stop event.
void MachineGun::Shoot() {
    if (!cooledDown()) return;
    if (Ammo < 1) {
        // The cooldown does not restart: this repeats on every attempt while the trigger is held.
        onPlayerOutOfAmmo.invoke();
        return;
    }
    onPlayerStartShooting.invoke();
    spendShot();
    if (!spawnShot()) return;
    shakeCamera(kNoShake);
    onPlayerStopShooting.invoke();
}

// Returns true so that callers can leave spawnShot() with it and Shoot() still carries on to the
// shake and the stop event.
bool MachineGun::prefabNeeded() {
    tvx::log::info("Prefab Needed!");
    return true;
}

bool MachineGun::spawnShot() {
    tvx::Object& gun = object();
    const glm::quat rot = gun.rotation();
    const glm::vec3 at = gun.position();
    const glm::vec3 shellOffset = rot * ShellOffset;

    // A template missing where it is needed skips the rest of the spawning; the
    // shake and the stop event still follow.
    if (!bullets.prefab) return prefabNeeded();
    // Every bullet of the shot leaves with the price of the gun that fires it
    // (the first one's, copied to the others).
    const Damage* price = nullptr;
    static const tvx::ComponentType& bulletDamageType = tvx::componentTypeOf<BulletDamage>();
    for (int barrel = 0; barrel < amountOfGuns; ++barrel) {
        const float a = tvx::Random::range(bulletSprey.x, bulletSprey.y);
        const glm::vec3 up = rot * (tvx::maths::euler(a) * glm::vec3(0.0f, 1.0f, 0.0f));
        tvx::Object* bullet = getBullet();
        if (!bullet) return false;
        bullet->setPosition(at + rot * bulletOffset);
        bullet->setRotation(rot); // the spread turns the flight, not the bullet
        // Its BulletDamage carries the price, found by its kind's record: a cast
        // through each of the bullet's components would cost every shot more.
        if (auto* carrier = static_cast<BulletDamage*>(bullet->getComponent(bulletDamageType))) {
            if (wallDamage) carrier->damage = *wallDamage;
            if (price) {
                carrier->carried = *price;
            } else {
                // A gun's name stays; naming it at every shot would only cost time.
                if (shotSource_.weapon.empty()) shotSource_ = damageSourceOf(gun);
                carrier->carried = gunShotDamage(*this, shotSource_, *bullet);
                price = &*carrier->carried;
            }
        }
        bullet->setActive(true);
        if (auto* body = bullet->getComponent<tvx::RigidBody>())
            body->addForce(glm::vec2(up.x, up.y) * force, forceMode);
    }

    if (Recoil)
        if (tvx::Object* p = player.get()) {
            const glm::vec3 pos = p->position();
            p->setPosition({pos.x - (rot.x + recoilVector.x), pos.y - (rot.y + recoilVector.y), pos.z});
        }

    if (ActivateShell) {
        if (!shells.prefab) return prefabNeeded();
        tvx::Object* shell = getShell();
        if (!shell) return false;
        shell->setPosition(at + shellOffset);
        shell->setRotation(rot);
        if (auto* box = shell->getComponent<tvx::BoxCollider>()) box->setEnabled(true);
        auto* body = shell->getComponent<tvx::RigidBody>();
        if (body) {
            body->setKinematic(false);
            body->setFreezeRotation(false);
        }
        shell->setActive(true);
        const float r = tvx::Random::range(0.0f, 2.0f);
        const glm::vec3 right = gun.right();
        if (shellDirection == direction::left)
            shellVector = {right.x - r, right.y};
        else if (shellDirection == direction::right)
            shellVector = {r - right.x, -right.y};
        const float s = tvx::Random::range(0.2f, 4.0f);
        if (body) body->addForce(shellVector * s, tvx::ForceMode::Force);
    }

    if (Poof) {
        if (!puffs.prefab) return prefabNeeded();
        tvx::Object* puff = getPuff();
        if (!puff) return false;
        puff->setPosition(at);
        puff->setRotation(rot);
        puff->setActive(true);
    }
    return true;
}

} // namespace Tolvex
