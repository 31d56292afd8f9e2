/*
 * Steers a pooled missile from switch-on to switch-off. onEnable picks a target once and starts
 * the flight timer; each physics step then turns the rocket and sets its velocity, without looking
 * for a nearer target. Contacts and the timer end the flight through Destroy, which only switches
 * the object off so that it can fly again.
 */
#include "hazards/Rocket.h"

#include <cmath>
#include <limits>

#include "core/DamageReceiver.h"
#include "platform/Collision.h"
#include "platform/Log.h"
#include "platform/Maths.h"
#include "platform/Time.h"

namespace Tolvex {

namespace {
constexpr float kRadToDeg = 57.29578f;
} // namespace

void Rocket::onCreate() {
    GameManager* gm = GameManager::_gameManager.get();
    temp = tvx::Object::create("RocketObjects", gm ? gm->PoolParent.get() : nullptr);
    rocketRigidbody = getComponent<tvx::RigidBody>();
    // Without a game manager the private pools are not filled ahead.
    if (!gm) return;
    for (size_t i = 0; i < ObjectPooling.size(); ++i)
        if (pooling& p = ObjectPooling[i]; !p.objects.empty())
            pool(p).fill(p.maxObjects, &object(),
                         "Rocket.ObjectPooling[" + std::to_string(i) + "].maxObjects");
}

ObjectPool Rocket::pool(pooling& p) {
    GameManager* gm = GameManager::_gameManager.get();
    return ObjectPool(p.objects, p.ObjectsPool, temp, {.fallback = gm ? gm->PoolParent : nullptr});
}

void Rocket::onEnable() {
    if (AIMTarget == Tolvex::target::player) {
        GameManager* gm = GameManager::_gameManager.get();
        tvx::Object* p = gm ? gm->player.get() : nullptr;
        if (p)
            target = p;
        else
            tvx::log::info("No Player");
    } else if (tvx::Object* enemy = FindClosestEnemy(kMinRange, kMaxRange)) {
        target = enemy;
    } else {
        // The last flight's target, if it still lives, is hunted again.
        tvx::log::info("No Enemies");
    }
    invoke("Destroy", destroyTime);
}

void Rocket::onDisable() {
    // Otherwise an old timer would cut the next flight short: with destroyTime 5, a rocket that
    // hit at 2 s and flew again at 3 s would go off after only 2 s.
    cancelInvoke();
}

tvx::Object* Rocket::FindClosestEnemy(float min, float max) {
    GameManager* gm = GameManager::_gameManager.get();
    if (!gm) return nullptr;
    const glm::vec3 at = object().position();
    // Distances are compared squared, which spares a square root: 0.1 to 100 units becomes 0.01 to
    // 10000, and an enemy 3 across and 4 up scores 25. At equal distance the earlier in the list
    // wins.
    const float lo = min * min, hi = max * max;
    float best = std::numeric_limits<float>::infinity();
    tvx::Object* chosen = nullptr;
    // By index over the list as it stands: nothing here changes it.
    for (const tvx::Ref<tvx::Object>& r : gm->Enemies) {
        tvx::Object* e = r.get();
        if (!e) continue;
        const glm::vec3 d = e->position() - at;
        const float s = d.x * d.x + d.y * d.y + d.z * d.z;
        if (s >= lo && s <= hi && s < best) {
            best = s;
            chosen = e;
        }
    }
    return chosen;
}

// Returns false only when there is no rigid body; flying without a target still counts as flying.
bool Rocket::fly() {
    tvx::RigidBody* body = rocketRigidbody.get();
    if (!body) return false;
    tvx::Object& self = object();
    const glm::vec3 at = self.position();
    if (const tvx::Object* t = target.get()) {
        const glm::vec3 p = t->position();
        // The nose is the up axis, hence the 90 degrees taken off: a target straight above gives
        // 0, one to the right gives -90.
        newRotation = tvx::maths::euler(std::atan2(p.y - at.y, p.x - at.x) * kRadToDeg - 90.0f);
    } else {
        // Nothing to hunt: the heading is the line from the world's origin
        // through the rocket, folded into -90 to 90 degrees.
        newRotation = tvx::maths::euler(at.x == 0 ? 0.0f : std::atan(at.y / at.x) * kRadToDeg);
    }
    // The share of the remaining turn made this step: at 0.02 s a rate of 2.5 gives 0.05. The cap
    // at 1 keeps the nose from swinging past its heading.
    const float t = std::min(tvx::Time::deltaTime() * turn, 1.0f);
    self.setRotation(tvx::maths::slerp(self.rotation(), newRotation, t));
    const glm::vec3 up = self.up();
    body->setVelocity(glm::vec2(up.x, up.y) * MissileSpeed);
    onRocketFly.invoke();
    return true;
}

void Rocket::onFixedUpdate() {
    if (!fly()) tvx::log::info("No Enemies");
    if (turn < kMaxTurn) {
        const float dt = tvx::Time::deltaTime();
        // The growth itself grows: with 0.02 s steps lastTurn goes 0.02, 0.04, 0.06 and turn 2.52,
        // 2.56, 2.62. The last addition may carry turn a little over kMaxTurn.
        lastTurn += dt * dt * kTurnGrowth;
        turn += lastTurn;
    }
}

void Rocket::onContact(const tvx::Collision& collision) {
    tvx::Object* other = collision.other.get();
    if (!other) return;
    if (AIMTarget == Tolvex::target::player && other->compareTag(options.playersTag)) {
        onHitPlayer.invoke();
        dealDamage(*other, options.damage, damageSourceOf(object()));
    }
    if (other->compareTag(enemyTag)) {
        // Invoked before switching off, so an effect taken by the event appears where the rocket
        // struck.
        onHitEnemy.invoke();
        Destroy();
    }
    if (other->compareTag(wallsTag)) {
        onHitWall.invoke();
        Destroy();
    }
}

void Rocket::Destroy() {
    object().setActive(false);
}

void Rocket::GetEnabledObjectFromPool(int index) {
    if (index < 0 || size_t(index) >= ObjectPooling.size()) {
        tvx::log::info("Rocket : no pool " + std::to_string(index) + " (there are " +
                       std::to_string(ObjectPooling.size()) + ")");
        return;
    }
    pooling& p = ObjectPooling[size_t(index)];
    // `take` may give nothing, and then no effect shows. Only the position is set below; the
    // rotation stays as the pool left it.
    tvx::Object* got = pool(p).take(p.extraObjects);
    if (!got) return;
    got->setPosition(object().position());
    got->setActive(true);
}

} // namespace Tolvex
