#include "hazards/ElectricFieldGrenade.h"

#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "platform/Log.h"

namespace Tolvex {

void ElectricFieldGrenade::onStart() {
    t = tvx::Object::create("ElectricFieldGrenade");
    // Filled only under a game manager, as its pools always have been; a grown
    // effect goes under `t` and nowhere else.
    if (GameManager* gm = GameManager::_gameManager.get())
        ObjectPool(booms, boomPool, t, {.fallback = gm->PoolParent})
            .fill(maxBooms, &object(), "ElectricFieldGrenade.maxBooms");
    sr = getComponent<tvx::SpriteRenderer>();
}

void ElectricFieldGrenade::onEnable() {
    // Undoes the hiding done by Explode, which would otherwise leave a reused grenade invisible.
    if (tvx::SpriteRenderer* s = sr.get()) s->setEnabled(true);
    const auto& kids = object().children();
    if (kids.size() > kFieldChild) kids[kFieldChild]->setActive(true);
    invoke("Explode", kFieldSeconds);
}

void ElectricFieldGrenade::onDisable() {
    // A grenade switched off early must not go off later, wherever it is then.
    cancelInvoke();
}

void ElectricFieldGrenade::Explode() {
    if (tvx::SpriteRenderer* s = sr.get()) s->setEnabled(false);
    if (!booms.empty()) {
        bool missing = false;
        tvx::Object* boom = ObjectPool(booms, boomPool, t).take(extraBoom, &missing);
        if (missing) tvx::log::info("No Boom GameObject Attached!");
        if (boom) {
            boom->setPosition(object().position());
            boom->setRotation(object().rotation());
            boom->setActive(true);
            onGrenadeBlow.invoke();
        }
    }
    object().setActive(false);
}

} // namespace Tolvex
