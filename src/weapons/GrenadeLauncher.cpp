#include "weapons/GrenadeLauncher.h"

#include "hazards/Grenade.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RigidBody.h"
#include "weapons/WeaponHolder.h"

namespace Tolvex {

void GrenadeLauncher::onCreate() {
    // The container exists before any grenade asks for it; it joins the pool
    // parent on the first frame, when the game manager has made that.
    temp = tvx::Object::create("Grenades");
    if (enableAmmo)
        if (tvx::Object* text = AmmoText.get()) ammo = text->getComponent<::Ammo>();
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
    if (!GrenadeChildPrefabs.empty()) {
        fillPool(maxChildGrenades, GrenadeChildPrefabs, GrenadeChildPool);
        pointAtMe(GrenadeChildPool);
    }
    if (!GrenadePrefabs.empty()) {
        fillPool(maxGrenades, GrenadePrefabs, GrenadePool);
        pointAtMe(GrenadePool);
    }
    if (!puffs.empty()) fillPool(maxpuffs, puffs, PuffPool);
    if (!ChildExplosions.empty()) fillPool(maxChildExpllosions, ChildExplosions, ChildExplosionsPool);
}

void GrenadeLauncher::fillPool(int count, const std::vector<tvx::Ref<tvx::Object>>& templates,
                               std::vector<tvx::Ref<tvx::Object>>& pool) {
    if (GameManager* gm = GameManager::_gameManager.get()) {
        gm->ObjectPooling(count, temp, templates, pool);
        return;
    }
    // Without a hub (a bare test scene) the same steps, done here.
    for (int i = 0; i < count && !templates.empty(); ++i) {
        const tvx::Object* original = templates[size_t(tvx::Random::range(0, int(templates.size())))].get();
        if (!original) continue;
        tvx::Object* copy = tvx::instantiate(*original, temp.get());
        copy->setActive(true);
        copy->setActive(false);
        pool.push_back(copy);
    }
}

void GrenadeLauncher::pointAtMe(const std::vector<tvx::Ref<tvx::Object>>& pool) {
    for (const tvx::Ref<tvx::Object>& r : pool)
        if (tvx::Object* o = r.get())
            if (Grenade* g = o->getComponent<Grenade>()) g->grenadeLauncher = this;
}

tvx::Object* GrenadeLauncher::GetPooledObject(bool extraPooledObjects, tvx::Ref<tvx::Object> parentObject,
                                              const std::vector<tvx::Ref<tvx::Object>>& ObjectsToPool,
                                              std::vector<tvx::Ref<tvx::Object>>& ObjectPool) {
    for (const tvx::Ref<tvx::Object>& r : ObjectPool)
        if (tvx::Object* o = r.get(); o && !o->activeInScene() && !o->destroyPending()) return o;
    if (!extraPooledObjects || ObjectsToPool.empty()) return nullptr;
    const tvx::Object* original =
        ObjectsToPool[size_t(tvx::Random::range(0, int(ObjectsToPool.size())))].get();
    if (!original) return nullptr;
    tvx::Object* copy = tvx::instantiate(*original, parentObject.get());
    if (Grenade* g = copy->getComponent<Grenade>()) g->grenadeLauncher = this;
    ObjectPool.push_back(copy);
    return copy;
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

void GrenadeLauncher::buttonup() {
    shot = false;
    cancelInvoke();
}

void GrenadeLauncher::ButtonDownWithDelay(float delay) {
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

    bool templates = !GrenadePrefabs.empty();
    for (const tvx::Ref<tvx::Object>& t : GrenadePrefabs)
        templates = templates && bool(t);
    if (!templates) {
        tvx::log::info(kNoGrenadePrefab);
    } else {
        tvx::Object* grenade = GetPooledObject(ExtraGrenades, temp, GrenadePrefabs, GrenadePool);
        if (!grenade) return;
        grenade->setPosition(muzzle);
        grenade->setRotation(rot);
        grenade->setActive(true);
        if (auto* body = grenade->getComponent<tvx::RigidBody>())
            body->addForce(glm::vec2(up.x, up.y) * force, tvx::ForceMode::Impulse);
    }

    if (Poof)
        if (tvx::Object* puff = GetPooledObject(extraPuff, temp, puffs, PuffPool)) {
            puff->setPosition(at);
            puff->setRotation(rot);
            puff->setActive(true);
        }
}

} // namespace Tolvex
