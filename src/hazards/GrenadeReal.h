#pragma once
// A grenade that needs no launcher: it makes its own children and explosion
// as new objects and removes itself, instead of borrowing from pools. A main
// one bursts into four children (up, down, left, right) after 2 s and
// explodes after 3 s; a child explodes after 0.5 s; touching an enemy hurts
// it (core/DamageReceiver.h) and explodes 0.2 s later. Walls mean nothing to it.
#include <string>

#include <boost/describe.hpp>

#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"

class GrenadeReal : public tvx::Component {
  public:
    static constexpr float kBurstAfter = 2.0f;
    static constexpr float kExplodeAfter = 3.0f;
    static constexpr float kChildExplodeAfter = 0.5f;
    static constexpr float kExplodeAfterHit = 0.2f;

    int Damage = 0; // dealt to a touched enemy (core/DamageReceiver.h)
    tvx::Ref<tvx::Object> GrenadePrefab;
    bool MainGrenade = false;
    tvx::Ref<tvx::Object> ExplosionPrefab;
    float speed = 0; // push given to each child

    void onStart() override;
    void onTrigger(tvx::Collider& other) override;

    void FireGrenade();
    void D();

    BOOST_DESCRIBE_CLASS(GrenadeReal, (tvx::Component),
                         (Damage, GrenadePrefab, MainGrenade, ExplosionPrefab, speed, FireGrenade, D), (), ())
};
