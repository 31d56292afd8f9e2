#include "core/GameManager.h"

#include "core/StoredKeys.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "ui/Weapons.h"

namespace Tolvex {

namespace {

// Copies one pool makes up front; far more is a slip of the keyboard in the
// scene, and would take every byte before the first frame.
constexpr int kMaxPooledObjects = 10000;

} // namespace

void GameManager::onCreate() {
    // A second manager in the same scene replaces the first, and the slot
    // follows the one that stays, so it never names a manager on its way out.
    if (GameManager* older = _gameManager.get(); older && older != this && !older->destroyPending())
        tvx::destroy(older);
    _gameManager = this;

    Mobile = mobile;
    if (tvx::Settings::has(StoredKeys::mobile)) {
        Mobile = true;
        mobile = true;
    }

    // The enemies' damage table by selection index, from the weapon records
    // (one entry each, by number), unless the scene or a test set one.
    if (WeaponsDamage.empty())
        if (std::optional<Weapons> weapons = Weapons::read())
            for (const WeaponRecord& r : weapons->records)
                WeaponsDamage.push_back(r.damage);

    fRt = shootOptions.FireJoysticksRectTransform;
    _player = player;

    PoolParent = tvx::Object::create("Object Pooling");
    SplashesAndBlows = tvx::Object::create("Splashes And Blows");

    tvx::log::info(mobile ? "mobile controls are ON!" : "mobile controls are OFF!");
    if (joystics) joystics->setActive(mobile);

    for (size_t i = 0; i < objectPooling.size(); ++i) {
        Pool& p = objectPooling[i];
        ObjectPooling(p.maxPooledObject, p.parent, p.objectsToPool, p.objectsPool);
    }
}

void GameManager::onDestroy() {
    if (_gameManager.get() == this) _gameManager = nullptr;
}

tvx::Object* GameManager::makeCopy(tvx::Object* parentObject,
                                   const std::vector<tvx::Ref<tvx::Object>>& templates) {
    if (templates.empty()) return nullptr;
    const int pick = tvx::Random::range(0, int(templates.size()));
    tvx::Object* original = templates[size_t(pick)].get();
    if (!original) return nullptr;
    return tvx::instantiate(*original, parentObject ? parentObject : PoolParent.get());
}

void GameManager::ObjectPooling(int maxPooledObjects, tvx::Ref<tvx::Object> parentObject,
                                const std::vector<tvx::Ref<tvx::Object>>& ObjectsToPool,
                                std::vector<tvx::Ref<tvx::Object>>& ObjectPool) {
    if (maxPooledObjects > kMaxPooledObjects) {
        tvx::log::info("Object Pooling : a pool of " + std::to_string(maxPooledObjects) +
                       " objects is more than " + std::to_string(kMaxPooledObjects) + "; it stays empty.");
        return;
    }
    if (maxPooledObjects > 0 && ObjectsToPool.empty()) {
        tvx::log::info("Object Pooling : a pool of " + std::to_string(maxPooledObjects) +
                       " objects has no templates (objectsToPool is empty); it stays empty.");
        return;
    }
    for (int i = 0; i < maxPooledObjects; ++i) {
        tvx::Object* copy = makeCopy(parentObject.get(), ObjectsToPool);
        if (!copy) {
            tvx::log::info("Object Pooling : a template of the pool is missing; no copy made.");
            continue;
        }
        // On and off once, so the copy's creation and enable/disable steps have run before first use.
        copy->setActive(true);
        copy->setActive(false);
        ObjectPool.push_back(copy);
    }
}

tvx::Object* GameManager::GetPooledObject(bool extraPooledObjects, tvx::Ref<tvx::Object> parentObject,
                                          const std::vector<tvx::Ref<tvx::Object>>& ObjectsToPool,
                                          std::vector<tvx::Ref<tvx::Object>>& ObjectPool) {
    for (const tvx::Ref<tvx::Object>& ref : ObjectPool)
        if (tvx::Object* o = ref.get(); o && !o->activeInScene() && !o->destroyPending()) return o;
    if (!extraPooledObjects) return nullptr;
    tvx::Object* copy = makeCopy(parentObject.get(), ObjectsToPool);
    if (copy) ObjectPool.push_back(copy);
    return copy;
}

void GameManager::GetObjectFromPool(int index) {
    if (index < 0 || index >= int(objectPooling.size())) {
        tvx::log::info("GetObjectFromPool : no pool " + std::to_string(index) + " (there are " +
                       std::to_string(objectPooling.size()) + ")");
        return;
    }
    Pool& p = objectPooling[size_t(index)];
    tvx::Object* o = GetPooledObject(p.expandPool, p.parent, p.objectsToPool, p.objectsPool);
    if (!o) return;
    o->setPosition(pooledObjectTempPosition);
    o->setRotation(glm::quat(1, 0, 0, 0));
    o->setActive(true);
}

} // namespace Tolvex
