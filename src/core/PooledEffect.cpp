/*
 * Wraps the effect's own fields in a temporary ObjectPool per call, so the copies last between
 * calls.
 */
#include "core/PooledEffect.h"

#include "core/GameManager.h"

namespace Tolvex {

void PooledEffect::makeContainer(std::string name, bool atRoot) {
    container =
        atRoot ? tvx::Object::create(std::move(name)) : GameManager::makePoolContainer(std::move(name));
}

void PooledEffect::fill(const tvx::Object* owner, std::string_view field, PoolReady ready) {
    // Needs makeContainer first: with no fallback, copies would land at the scene root.
    pool({.fallback = nullptr, .ready = ready}).fill(amount, owner, field);
}

tvx::Object* PooledEffect::take() {
    return pool().take(expand);
}

} // namespace Tolvex
