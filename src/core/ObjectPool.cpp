#include "core/ObjectPool.h"

#include <string>

#include "core/DataCeiling.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace Tolvex {

ObjectPool::ObjectPool(const tvx::Ref<tvx::Object>& single, std::vector<tvx::Ref<tvx::Object>>& objects,
                       tvx::Ref<tvx::Object> container, Rules rules)
    : single_(&single), objects_(&objects), container_(container), rules_(rules) {}

ObjectPool::ObjectPool(const std::vector<tvx::Ref<tvx::Object>>& templates,
                       std::vector<tvx::Ref<tvx::Object>>& objects, tvx::Ref<tvx::Object> container,
                       Rules rules)
    : templates_(&templates), objects_(&objects), container_(container), rules_(rules) {}

tvx::Object* ObjectPool::parent() const {
    if (tvx::Object* c = container_.get()) return c;
    return rules_.fallback.get();
}

// One copy of the pool's template, parented, pointed back at its owner and
// appended; not yet made ready. The random form draws even when the drawn
// template turns out to be missing, as every pool of the game always has.
tvx::Object* ObjectPool::copy(bool* missingTemplate) {
    const tvx::Object* original = nullptr;
    if (single_) {
        original = single_->get();
    } else if (!templates_->empty()) {
        const int pick = tvx::Random::range(0, int(templates_->size()));
        original = (*templates_)[size_t(pick)].get();
    }
    if (!original) {
        if (missingTemplate) *missingTemplate = true;
        return nullptr;
    }
    tvx::Object* made = tvx::instantiate(*original, parent());
    if (rules_.made) rules_.made(*made, rules_.owner);
    objects_->push_back(made);
    return made;
}

void ObjectPool::fill(int count, const tvx::Object* owner, std::string_view field) {
    if (count <= 0) return;
    if (count > kMaxObjects) {
        tvx::log::info(whereIs(owner) + ": " + std::string(field) + " of " + std::to_string(count) +
                       " is more than " + std::to_string(kMaxObjects) + "; the pool stays empty.");
        return;
    }
    const bool none = single_ ? !single_->get() : templates_->empty();
    if (none) {
        // A weapon without this effect's template simply has none of it; a
        // list pool asked for copies of nothing is a slip worth a line.
        if (!single_)
            tvx::log::info(whereIs(owner) + ": " + std::string(field) + " of " + std::to_string(count) +
                           " with no templates; the pool stays empty.");
        return;
    }
    objects_->reserve(objects_->size() + size_t(count));
    // A pool filled twice still stops at its ceiling.
    for (int i = 0; i < count && objects_->size() < size_t(kMaxObjects); ++i) {
        bool missing = false;
        tvx::Object* made = copy(&missing);
        if (!made) {
            tvx::log::info(whereIs(owner) + ": a template of " + std::string(field) +
                           "'s pool is missing; no copy made.");
            continue;
        }
        if (rules_.ready == Ready::onAndOff) made->setActive(true);
        made->setActive(false);
    }
}

tvx::Object* ObjectPool::take(bool grow, bool* missingTemplate) {
    for (const tvx::Ref<tvx::Object>& r : *objects_)
        if (tvx::Object* o = r.get(); o && !o->activeInScene() && !o->destroyPending()) return o;
    if (!grow || objects_->size() >= size_t(kMaxObjects)) return nullptr;
    tvx::Object* made = copy(missingTemplate);
    if (made && rules_.grownSwitchedOff) made->setActive(false);
    return made;
}

} // namespace Tolvex
