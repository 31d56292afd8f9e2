/*
 * Keeps weapon objects for reuse: makeContainer gives them a parent, fill stocks the list and take
 * looks for a free one. No list of used copies is kept; being inactive is what marks a copy as
 * free.
 */
#include "weapons/WeaponPool.h"

#include "core/GameManager.h"

namespace Tolvex::weaponPool {

tvx::Object* makeContainer(std::string name) {
    tvx::Object* parent = nullptr;
    if (GameManager* gm = GameManager::_gameManager.get()) parent = gm->PoolParent.get();
    return tvx::Object::create(std::move(name), parent);
}

void fill(tvx::Object* container, const tvx::Ref<tvx::Object>& prefab, int count,
          std::vector<tvx::Ref<tvx::Object>>& pool) {
    const tvx::Object* original = prefab.get();
    if (!original || count <= 0) return;
    pool.reserve(pool.size() + size_t(count));
    for (int i = 0; i < count; ++i) {
        tvx::Object* copy = tvx::instantiate(*original, container);
        copy->setActive(true);
        copy->setActive(false);
        pool.push_back(copy);
    }
}

tvx::Object* take(tvx::Object* container, const tvx::Ref<tvx::Object>& prefab, bool expand,
                  std::vector<tvx::Ref<tvx::Object>>& pool) {
    // Nothing is reserved: until the caller switches the copy on, a second call returns the same
    // one.
    for (const tvx::Ref<tvx::Object>& r : pool)
        if (tvx::Object* o = r.get(); o && !o->activeInScene()) return o;
    const tvx::Object* original = prefab.get();
    if (!expand || !original) return nullptr;
    tvx::Object* copy = tvx::instantiate(*original, container);
    // Joins the pool for good, so it is found again once switched off.
    pool.push_back(copy);
    return copy;
}

} // namespace Tolvex::weaponPool
