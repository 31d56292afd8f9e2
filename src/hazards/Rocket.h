#pragma once
// A pooled homing missile. Switched on, it picks its target (the nearest enemy
// 0.1 to 100 units away, or the player when it hunts the player); every physics
// step it turns its nose toward the target at a rate that grows through the
// flight and flies nose first at `MissileSpeed`. It hurts the player itself;
// an enemy it touches loses, to its "Missile" tag (enemies/HealthScore), the
// damage the rocket took from its gun (the fixed missile damage, core/Damage.h).
// It switches off on striking an enemy or a wall, or after `destroyTime`.
// Its private pools hold effects its event lists can call up
// (GetEnabledObjectFromPool).
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "core/GameManager.h"
#include "core/ObjectPool.h"
#include "core/ShotReach.h"
#include "core/Target.h"
#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/RigidBody.h"

namespace Tolvex {

class Rocket : public tvx::Component, public ShotReach {
  public:
    static constexpr float kStartTurn = 2.5f;
    static constexpr float kMaxTurn = 40.0f; // the rate stops growing once it gets here
    static constexpr float kTurnGrowth = 50.0f;
    static constexpr float kMinRange = 0.1f; // enemies nearer than this are not hunted
    static constexpr float kMaxRange = 100.0f;

    float MissileSpeed = 0; // world units per second along the nose
    float destroyTime = 0;  // seconds from switch-on to switch-off
    std::string enemyTag = "Enemy";
    std::string wallsTag = "Walls";
    tvx::EventList onRocketFly;
    tvx::EventList onHitEnemy;
    tvx::EventList onHitWall;
    tvx::EventList onHitPlayer;
    Tolvex::target AIMTarget = Tolvex::target::enemies;
    pTargetSet options;
    std::vector<pooling> ObjectPooling;

    tvx::Ref<tvx::RigidBody> rocketRigidbody;
    float turn = kStartTurn; // how fast the nose turns; never reset between flights
    float lastTurn = 0;      // what the rate grows by this step
    tvx::Ref<tvx::Object> target;
    glm::quat newRotation{1, 0, 0, 0};
    tvx::Ref<tvx::Object> temp; // "RocketObjects", the private pools' parent

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFixedUpdate() override;
    void onContact(const tvx::Collision& collision) override;
    float flightReach() const override { return MissileSpeed * destroyTime; }

    void Destroy();
    tvx::Object* FindClosestEnemy(float min, float max);
    void GetEnabledObjectFromPool(int index);

    BOOST_DESCRIBE_CLASS(Rocket, (tvx::Component),
                         (MissileSpeed, destroyTime, enemyTag, wallsTag, onRocketFly, onHitEnemy, onHitWall,
                          onHitPlayer, AIMTarget, options, ObjectPooling, turn, lastTurn, Destroy,
                          GetEnabledObjectFromPool),
                         (), ())

  private:
    bool fly();
    // Private pool `p`, under temp (PoolParent when temp is gone).
    ObjectPool pool(pooling& p);
};

} // namespace Tolvex
