/*
 * Hurts what a thrown grenade touches, lets child grenades go and ends in an explosion effect.
 * Timers and touches both lead to the same two steps: FireGrenadeWithParameter takes children from
 * the launcher's pool, and D takes the explosion and switches the grenade off. Switching off runs
 * onDisable, which drops the timers still pending, so a reused grenade starts its next flight
 * clean. Without a launcher that is a GrenadeSupply the grenade still hurts and switches off, but
 * gives neither children nor explosion.
 */
#include "hazards/Grenade.h"

#include <array>

#include "core/DamageReceiver.h"
#include "core/DataCeiling.h"
#include "core/GameManager.h"
#include "level/LevelGeneration.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/PhysicsWorld.h"
#include "platform/Random.h"
#include "platform/RaycastHit.h"
#include "platform/RigidBody.h"
#include "platform/TileMap.h"

namespace Tolvex {

namespace {
constexpr const char* kNoExplosionPrefab = "No Explosion Prefab Attached!";
constexpr const char* kNoGrenadePrefab = "No Grenade Prefab Attached!";
} // namespace

void Grenade::scheduleTimers() {
    if (MainGrenade) {
        // Timers find their method by this string, so renaming FireGrenade or D means changing the
        // strings too.
        invoke("FireGrenade", kBurstAfter);
        invoke("D", kExplodeAfter);
    } else {
        invoke("D", kChildExplodeAfter);
    }
}

void Grenade::onCreate() {
    // Scheduled here as well as on being switched on: a pooled copy is switched
    // off straight after, which cancels these; a copy made by a growing pool
    // stays on and so keeps both sets.
    scheduleTimers();
    amountOfChildren = keepUnder(amountOfChildren, kMaxChildren, &object(), "Grenade.amountOfChildren");
    amountOfChildrenOnEnemies =
        keepUnder(amountOfChildrenOnEnemies, kMaxChildren, &object(), "Grenade.amountOfChildrenOnEnemies");
    amountOfChildrenOnWalls =
        keepUnder(amountOfChildrenOnWalls, kMaxChildren, &object(), "Grenade.amountOfChildrenOnWalls");
    // With no game manager levelGen stays empty, and damageWalls then does nothing.
    if (GameManager* gm = GameManager::_gameManager.get()) levelGen = gm->levelGeneration;
    coll = getComponent<tvx::CircleCollider>();
}

void Grenade::onEnable() {
    if (enableGrenadeParticles) {
        const auto& kids = object().children();
        // The particles are the second child; a grenade with fewer than two children goes without.
        if (kids.size() > 1) kids[1]->setActive(true);
    }
    scheduleTimers();
}

void Grenade::onDisable() {
    // A touch adds a D timer without removing the first: touched at 1 s, a main grenade explodes
    // at 1.2 s, and this drops the burst due at 2 s and the D due at 3 s.
    cancelInvoke();
}

void Grenade::hurt(const tvx::Object& victim, double amount) const {
    // The weapon it came from is the launcher that threw it (or, for a grenade
    // no launcher owns, the grenade itself).
    const tvx::Component* launcher = grenadeLauncher.get();
    dealDamage(victim, amount, damageSourceOf(launcher ? launcher->object() : object()));
}

// Each touch bursts a main grenade anew, besides the timed burst: touched at 1.9 s, it bursts
// then, again at 2 s, and explodes at 2.1 s.
void Grenade::onTrigger(tvx::Collider& other) {
    tvx::Object& o = other.object();
    bool targetHit = false;
    if (AIMTarget == target::player && o.compareTag(options.playersTag)) {
        // The player's damage comes from options, so setPrice, which writes Damage, does not
        // change it.
        hurt(o, options.damage);
        targetHit = true;
    } else if (AIMTarget == target::enemies && o.compareTag(enemyTag)) {
        hurt(o, Damage);
        targetHit = true;
    }
    if (targetHit) {
        if (MainGrenade) FireGrenadeWithParameter(amountOfChildrenOnEnemies);
        invoke("D", kExplodeAfterHit);
    }

    if (o.compareTag(wallTag) && DamageWalls != 0) {
        damageWalls();
        if (MainGrenade) FireGrenadeWithParameter(amountOfChildrenOnWalls);
        invoke("D", kExplodeAfterHit);
    }
}

// Finds the wall shapes under the grenade's circle with a cast of no length, then damages one cell
// for each hit. Two hits that lead to the same cell damage it twice.
void Grenade::damageWalls() {
    LevelGeneration* gen = levelGen.get();
    tvx::TileMap* walls = gen ? gen->wallsMap.get() : nullptr;
    const tvx::CircleCollider* circle = coll.get();
    if (!walls || !circle) return;
    std::array<tvx::RaycastHit, kMaxWallHits> hits;
    const glm::vec3 at = object().position();
    const int n = tvx::PhysicsWorld::get().circlecastAll({at.x, at.y}, circle->radius, {0, 0}, 0,
                                                         uint32_t(layers), hits);
    for (int i = 0; i < n; ++i) {
        // The hit point lies on the surface, so the step goes against the normal into the wall:
        // point (4, 20) with normal (0, 1) gives (4, 10).
        const glm::vec2 inside = hits[size_t(i)].point - kWallDepth * hits[size_t(i)].normal;
        gen->Destruct(walls->worldToCell(glm::vec3(inside, 0.0f)), float(DamageWalls));
    }
}

void Grenade::FireGrenade() {
    FireGrenadeWithParameter(amountOfChildren);
}

void Grenade::FireGrenadeWithParameter(int amount) {
    // The handle holds a plain component; the cast gives null when the launcher is gone or
    // supplies no grenades.
    auto* launcher = dynamic_cast<GrenadeSupply*>(grenadeLauncher.get());
    if (!launcher) return;
    // The fields are kept under the ceiling on creation; an event list's argument is data too.
    amount = keepUnder(amount, kMaxChildren, &object(), "FireGrenadeWithParameter's amount");
    const glm::vec3 at = object().position();
    const glm::quat rot = object().rotation();
    for (int i = 0; i < amount; ++i) {
        bool missing = false;
        tvx::Object* child = launcher->takeChildGrenade(missing);
        if (missing) {
            tvx::log::info(kNoGrenadePrefab);
            return;
        }
        // Null without `missing` ends the release quietly, so fewer than `amount` children may go.
        if (!child) return;
        child->setPosition(at);
        child->setRotation(rot);
        // Switched on only once in place; this also starts the child's own timers through
        // onEnable.
        child->setActive(true);
        onChildGrenadeLaunch.invoke();
        // Both from [-1, 1) with the top left out: a child goes left, down,
        // both, or stays where it was let go.
        const int a = tvx::Random::range(-1, 1);
        const int b = tvx::Random::range(-1, 1);
        // With speed 4, draws of -1 and 0 push the child by (-4, 0); two zeros give no push.
        if (auto* body = child->getComponent<tvx::RigidBody>())
            body->addForce({speed * float(a), speed * float(b)}, tvx::ForceMode::Impulse);
    }
}

void Grenade::D() {
    if (MainGrenade)
        onMainGrenadeExplode.invoke();
    else
        onChildGrenadeExplode.invoke();
    if (auto* launcher = dynamic_cast<GrenadeSupply*>(grenadeLauncher.get())) {
        bool missing = false;
        tvx::Object* boom = launcher->takeChildExplosion(missing);
        if (missing) {
            tvx::log::info(kNoExplosionPrefab);
        } else if (boom) {
            boom->setPosition(object().position());
            boom->setRotation(object().rotation());
            boom->setActive(true);
        }
    }
    // Comes last and whatever happened above: a missing explosion costs only the effect.
    object().setActive(false);
}

} // namespace Tolvex
