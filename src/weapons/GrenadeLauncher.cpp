#include "weapons/GrenadeLauncher.h"

#include <vector>

#include "platform/Log.h"
#include "platform/RigidBody.h"
#include "weapons/WeaponHolder.h"

namespace Tolvex {

void GrenadeLauncher::onCreate() {
    // The container exists before any grenade asks for it; it joins the pool
    // parent on the first frame, when the game manager has made that.
    temp = tvx::Object::create("Grenades");
    if (enableAmmo)
        if (tvx::Object* text = AmmoText.get()) ammo = text->getComponent<::Ammo>();
    // Shoot later reads an empty holder as "not the player's", so where the launcher hangs in the
    // object tree decides whose shot it is.
    holder = object().getComponentInParent<weaponHolder>();
    if (GameManager* gm = GameManager::_gameManager.get())
        if (tvx::Object* cam = gm->mainCamera.get()) camShake = cam->getComponent<CameraShake>();
}

void GrenadeLauncher::onStart() {
    // The rest of the links (and again the counter, which the weapon panel may
    // have named since creation).
    linkWeapon();
    player = GameManager::_player;
    GameManager* gm = GameManager::_gameManager.get();
    if (tvx::Object* container = temp.get()) container->setParent(gm ? gm->PoolParent.get() : nullptr);
    if (!childGrenades.objects.empty())
        pool(childGrenades)
            .fill(childGrenades.maxObjects, &object(), "GrenadeLauncher.childGrenades.maxObjects");
    if (!grenades.objects.empty())
        pool(grenades).fill(grenades.maxObjects, &object(), "GrenadeLauncher.grenades.maxObjects");
    if (!puffs.objects.empty())
        pool(puffs).fill(puffs.maxObjects, &object(), "GrenadeLauncher.puffs.maxObjects");
    if (!childExplosions.objects.empty())
        pool(childExplosions)
            .fill(childExplosions.maxObjects, &object(), "GrenadeLauncher.childExplosions.maxObjects");
}

// Every copy that is a grenade learns where its own children and explosions
// come from. The container "Grenades" always exists; a copy falls back to no
// other parent.
ObjectPool GrenadeLauncher::pool(pooling& p) {
    ObjectPool::Rules rules;
    rules.made = [](tvx::Object& copy, void* launcher) {
        for (auto& c : copy.components())
            if (auto* grenade = dynamic_cast<SuppliedGrenade*>(c.get()))
                grenade->setSupply(static_cast<GrenadeLauncher*>(launcher));
    };
    rules.owner = this;
    return ObjectPool(p.objects, p.ObjectsPool, temp, rules);
}

tvx::Object* GrenadeLauncher::GetPooledObject(pooling& p) {
    return pool(p).take(p.extraObjects);
}

namespace {
bool allAssigned(const std::vector<tvx::Ref<tvx::Object>>& templates) {
    for (const tvx::Ref<tvx::Object>& t : templates)
        if (!t) return false;
    return true;
}
} // namespace

tvx::Object* GrenadeLauncher::takeChildGrenade(bool& missing) {
    missing = !allAssigned(childGrenades.objects);
    return missing ? nullptr : GetPooledObject(childGrenades);
}

tvx::Object* GrenadeLauncher::takeChildExplosion(bool& missing) {
    missing = !allAssigned(childExplosions.objects);
    return missing ? nullptr : GetPooledObject(childExplosions);
}

void GrenadeLauncher::onFixedUpdate() {
    touchFireInput();
}

void GrenadeLauncher::onUpdate() {
    readTrigger();
    if (keyboardFire()) Shoot();
    if (shot) Shoot();
    refreshAmmo();
}

float GrenadeLauncher::reach() const {
    const tvx::Object* grenade = grenades.objects.empty() ? nullptr : grenades.objects.front().get();
    const tvx::RigidBody* body = grenade ? grenade->getComponent<tvx::RigidBody>() : nullptr;
    // Thrown with an impulse, slowed by its drag: it rolls about (impulse / mass) / drag.
    if (!body || body->mass <= 0 || body->linearDrag <= 0) return 0;
    return force / body->mass / body->linearDrag;
}

void GrenadeLauncher::buttonup() {
    shot = false;
    cancelInvoke();
}

void GrenadeLauncher::ButtonDownWithDelay(float delay) {
    // The target is looked up by its name, so this string has to change along with the method.
    invoke("buttondown", delay);
}

void GrenadeLauncher::Shoot() {
    if (!cooledDown() || Ammo < 1) return;
    onPlayerShoot.invoke();
    // A launcher on no weapon mount is an enemy's: its shots are not the player's.
    spendShot(bool(holder));
    shakeCamera(kNoShake);

    tvx::Object& launcher = object();
    const glm::quat rot = launcher.rotation();
    const glm::vec3 at = launcher.position();
    const glm::vec3 muzzle = at + rot * GrenadeOffset;
    const glm::vec3 up = launcher.up();

    if (Recoil)
        if (tvx::Object* p = player.get()) {
            const glm::vec3 pos = p->position();
            p->setPosition({pos.x - (rot.x + recoilVector.x), pos.y - (rot.y + recoilVector.y), pos.z});
        }

    bool templates = !grenades.objects.empty();
    for (const tvx::Ref<tvx::Object>& t : grenades.objects)
        templates = templates && bool(t);
    if (!templates) {
        tvx::log::info(kNoGrenadePrefab);
    } else {
        tvx::Object* grenade = GetPooledObject(grenades);
        if (!grenade) return;
        if (damage || wallDamage)
            for (auto& c : grenade->components())
                if (auto* g = dynamic_cast<SuppliedGrenade*>(c.get())) g->setPrice(damage, wallDamage);
        grenade->setPosition(muzzle);
        grenade->setRotation(rot);
        grenade->setActive(true);
        if (auto* body = grenade->getComponent<tvx::RigidBody>())
            body->addForce(glm::vec2(up.x, up.y) * force, tvx::ForceMode::Impulse);
    }

    if (Poof)
        if (tvx::Object* puff = GetPooledObject(puffs)) {
            puff->setPosition(at);
            puff->setRotation(rot);
            puff->setActive(true);
        }
}

} // namespace Tolvex
