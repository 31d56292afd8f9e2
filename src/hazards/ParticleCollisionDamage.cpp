#include "hazards/ParticleCollisionDamage.h"

#include <string>

#include "core/DamageReceiver.h"
#include "enemies/HealthScore.h"
#include "platform/Log.h"
#include "platform/Routine.h"

namespace Tolvex {

namespace {

// Runs on the struck enemy's health component, not on the particles: it must
// outlive a flamethrower put away (which stops its own object's routines), and
// it goes with the enemy, effect and all, when the enemy dies.
tvx::Routine spareWhileTheEffectLasts(tvx::Ref<HealthScore> health, tvx::Ref<tvx::Object> effect,
                                      bool hadEffect, float seconds) {
    co_await tvx::seconds(seconds);
    if (hadEffect) {
        tvx::Object* e = effect.get();
        if (!e) co_return;
        if (tvx::Object* parent = e->parent())
            if (HealthScore* h = parent->getComponent<HealthScore>()) h->hit(false);
        tvx::destroy(e, seconds);
        co_return;
    }
    // No effect template to outlive the enemy's protection: the protection
    // simply ends.
    if (HealthScore* h = health.get()) h->hit(false);
}

} // namespace

void ParticleCollisionDamage::complain(const tvx::Object& hit, const char* missing) {
    if (complained_) return;
    complained_ = true;
    tvx::log::info("ParticleCollisionDamage on " + object().path() + ": " + hit.path() + " has no " +
                   missing + "; its particles do it no harm");
}

void ParticleCollisionDamage::onParticleHit(tvx::Object& hit) {
    if (!hit.compareTag(damageRecieverTag)) return;
    if (enableElectricEffect) {
        HealthScore* health = hit.getComponent<HealthScore>();
        if (!health) return complain(hit, "HealthScore");
        if (health->wasHit()) return;
        tvx::Ref<tvx::Object> effect;
        if (const tvx::Object* original = electricParticlesEffectForEnemy.get())
            effect = tvx::instantiate(*original, hit.position(), hit.rotation(), &hit);
        health->hit(true);
        health->startRoutine(spareWhileTheEffectLasts(health, effect, bool(effect), destroyEffectAfter));
    }
    if (dealDamage(hit, damage, damageSourceOf(object())) == 0)
        complain(hit, _target == target::player ? "PlayerHealth" : "HealthScore");
}

} // namespace Tolvex
