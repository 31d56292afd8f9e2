/*
 * Publishes the scene's manager and some of its settings in shared slots, and fills and serves the
 * object pools. onCreate() takes the slot, settles the touch controls and creates the containers
 * before it fills the pools, which fall back on one of them. Later requests build a short-lived
 * ObjectPool over the caller's own lists, so the pooled handles stay in those lists between calls.
 */
#include "core/GameManager.h"

#include "core/ObjectPool.h"
#include "core/StoredKeys.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace Tolvex {

// A mobile device decides first, then the current manager's setting; the stored key is asked only
// while there is no manager.
bool GameManager::touchMode() {
    if (tvx::Device::isMobile()) return true;
    if (_gameManager) return Mobile;
    return tvx::Settings::has(StoredKeys::mobile);
}

void GameManager::onCreate() {
    // A second manager in the same scene replaces the first, and the slot
    // follows the one that stays, so it never names a manager on its way out.
    if (GameManager* older = _gameManager.get(); older && older != this && !older->destroyPending())
        tvx::destroy(older);
    _gameManager = this;

    Mobile = mobile;
    // The key's presence is enough, its value is not read, and it can only turn the controls on.
    // Both flags are set so the log line and the joysticks below agree with touchMode().
    if (tvx::Settings::has(StoredKeys::mobile)) {
        Mobile = true;
        mobile = true;
    }

    fRt = shootOptions.FireJoysticksRectTransform;
    _player = player;

    PoolParent = tvx::Object::create("Object Pooling");
    SplashesAndBlows = tvx::Object::create("Splashes And Blows");

    tvx::log::info(mobile ? "mobile controls are ON!" : "mobile controls are OFF!");
    if (joystics) joystics->setActive(mobile);

    for (size_t i = 0; i < objectPooling.size(); ++i) {
        Pool& p = objectPooling[i];
        ObjectPool(p.objectsToPool, p.objectsPool, p.parent, {.fallback = PoolParent})
            .fill(p.maxPooledObject, &object(), "objectPooling[" + std::to_string(i) + "].maxPooledObject");
    }
}

void GameManager::onDestroy() {
    // A replaced manager may be destroyed after its successor took the slot, which must then stay.
    if (_gameManager.get() == this) _gameManager = nullptr;
}

tvx::Object* GameManager::makePoolContainer(std::string name) {
    GameManager* gm = _gameManager.get();
    return tvx::Object::create(std::move(name), gm ? gm->PoolParent.get() : nullptr);
}

void GameManager::ObjectPooling(int maxPooledObjects, tvx::Ref<tvx::Object> parentObject,
                                const std::vector<tvx::Ref<tvx::Object>>& ObjectsToPool,
                                std::vector<tvx::Ref<tvx::Object>>& ObjectPool) {
    Tolvex::ObjectPool(ObjectsToPool, ObjectPool, parentObject, {.fallback = PoolParent})
        .fill(maxPooledObjects, &object(), "maxPooledObjects");
}

tvx::Object* GameManager::GetPooledObject(bool extraPooledObjects, tvx::Ref<tvx::Object> parentObject,
                                          const std::vector<tvx::Ref<tvx::Object>>& ObjectsToPool,
                                          std::vector<tvx::Ref<tvx::Object>>& ObjectPool) {
    return Tolvex::ObjectPool(ObjectsToPool, ObjectPool, parentObject, {.fallback = PoolParent})
        .take(extraPooledObjects);
}

void GameManager::GetObjectFromPool(int index) {
    if (index < 0 || index >= int(objectPooling.size())) {
        tvx::log::info("GetObjectFromPool : no pool " + std::to_string(index) + " (there are " +
                       std::to_string(objectPooling.size()) + ")");
        return;
    }
    Pool& p = objectPooling[size_t(index)];
    tvx::Object* o = GetPooledObject(p.expandPool, p.parent, p.objectsToPool, p.objectsPool);
    // The pool may have nothing to give, and then nothing is placed.
    if (!o) return;
    o->setPosition(pooledObjectTempPosition);
    o->setRotation(glm::quat(1, 0, 0, 0));
    // Activated last, so whatever runs on activation finds the object already in place and
    // unrotated.
    o->setActive(true);
}

} // namespace Tolvex
