/*
 * Runs a grenade that creates and destroys objects itself. onStart sets the timers once, and a
 * touched enemy takes damage, sets off a main grenade's burst at once and brings D forward. D
 * leaves the explosion behind and destroys the grenade.
 */
#include "hazards/GrenadeReal.h"

#include "core/DamageReceiver.h"
#include "platform/Log.h"
#include "platform/RigidBody.h"

void GrenadeReal::onStart() {
    if (MainGrenade) {
        invoke("FireGrenade", kBurstAfter);
        invoke("D", kExplodeAfter);
    } else {
        invoke("D", kChildExplodeAfter);
    }
}

void GrenadeReal::onTrigger(tvx::Collider& other) {
    tvx::Object& o = other.object();
    if (!o.compareTag("Enemy")) return;
    // With no launcher to name, the grenade itself is given as the source of the damage.
    Tolvex::dealDamage(o, Damage, Tolvex::damageSourceOf(object()));
    if (MainGrenade) FireGrenade();
    invoke("D", kExplodeAfterHit);
}

// Whether a copy bursts in its turn depends on the MainGrenade set in the template, since nothing
// here changes it.
void GrenadeReal::FireGrenade() {
    const tvx::Object* original = GrenadePrefab.get();
    if (!original) {
        tvx::log::info("No Grenade Prefab Attached!");
        return;
    }
    // Unit directions, scaled by `speed` below: speed 3 pushes the first child by (0, 3).
    static constexpr glm::vec2 kPushes[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (const glm::vec2 push : kPushes) {
        tvx::Object* child = tvx::instantiate(*original, object().position(), object().rotation());
        // Copies are live whatever the template's own switch (kept off so it never runs itself).
        child->setActive(true);
        if (auto* body = child->getComponent<tvx::RigidBody>())
            body->addForce(push * speed, tvx::ForceMode::Impulse);
    }
}

void GrenadeReal::D() {
    // Once on its way out the grenade neither explodes nor bursts again.
    if (object().destroyPending()) return;
    if (const tvx::Object* original = ExplosionPrefab.get())
        tvx::instantiate(*original, object().position(), object().rotation())->setActive(true);
    else
        tvx::log::info("No Explosion Prefab Attached!");
    tvx::destroy(&object());
}
