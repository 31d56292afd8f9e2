#include "weapons/GrenadeLauncher.h"

#include "hazards/Grenade.h"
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
    if (!GrenadeChildPrefabs.empty())
        pool(GrenadeChildPrefabs, GrenadeChildPool)
            .fill(maxChildGrenades, &object(), "GrenadeLauncher.maxChildGrenades");
    if (!GrenadePrefabs.empty())
        pool(GrenadePrefabs, GrenadePool).fill(maxGrenades, &object(), "GrenadeLauncher.maxGrenades");
    if (!puffs.empty()) pool(puffs, PuffPool).fill(maxpuffs, &object(), "GrenadeLauncher.maxpuffs");
    if (!ChildExplosions.empty())
        pool(ChildExplosions, ChildExplosionsPool)
            .fill(maxChildExpllosions, &object(), "GrenadeLauncher.maxChildExpllosions");
}

// Every copy that is a grenade learns where its own children and explosions
// come from. The container "Grenades" always exists; a grown copy falls back to
// no other parent.
ObjectPool GrenadeLauncher::pool(const std::vector<tvx::Ref<tvx::Object>>& templates,
                                 std::vector<tvx::Ref<tvx::Object>>& objects,
                                 tvx::Ref<tvx::Object> container) {
    ObjectPool::Rules rules;
    rules.made = [](tvx::Object& copy, void* launcher) {
        if (Grenade* g = copy.getComponent<Grenade>())
            g->grenadeLauncher = static_cast<GrenadeLauncher*>(launcher);
    };
    rules.owner = this;
    return ObjectPool(templates, objects, container ? container : temp, rules);
}

tvx::Object* GrenadeLauncher::GetPooledObject(bool extraPooledObjects, tvx::Ref<tvx::Object> parentObject,
                                              const std::vector<tvx::Ref<tvx::Object>>& ObjectsToPool,
                                              std::vector<tvx::Ref<tvx::Object>>& ObjectPool) {
    return pool(ObjectsToPool, ObjectPool, parentObject).take(extraPooledObjects);
}

void GrenadeLauncher::onFixedUpdate() {
    touchFireInput();
}

void GrenadeLauncher::onUpdate() {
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
