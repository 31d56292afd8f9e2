/*
 * Being switched on shows the grenade and starts its timer; when that runs out, Explode hides the
 * sprite, places an effect from the pool and switches the grenade off for reuse. Effects live
 * under a separate parent, so they play on after the grenade is off.
 */
#include "hazards/ElectricFieldGrenade.h"

#include "core/GameManager.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace Tolvex {

void ElectricFieldGrenade::onStart() {
    t = tvx::Object::create("ElectricFieldGrenade");
    if (GameManager* gm = GameManager::_gameManager.get()) gm->ObjectPooling(maxBooms, t, booms, boomPool);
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
        tvx::Object* boom = nullptr;
        for (const tvx::Ref<tvx::Object>& r : boomPool)
            if (tvx::Object* o = r.get(); o && !o->activeInScene() && !o->destroyPending()) {
                boom = o;
                break;
            }
        if (!boom && extraBoom) {
            // The upper bound is left out, so three templates give an index from 0 to 2; the test
            // for an empty list above keeps this range from being empty.
            const tvx::Object* original = booms[size_t(tvx::Random::range(0, int(booms.size())))].get();
            if (!original) {
                tvx::log::info("No Boom GameObject Attached!");
            } else {
                boom = tvx::instantiate(*original, t.get());
                boomPool.push_back(boom);
            }
        }
        // With every effect in use and extraBoom off, the grenade ends without an effect and
        // onGrenadeBlow is not raised.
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
