#pragma once
// One gun of an enemy, on a weapon object that the mount (FacesPlayerNew)
// switches on and off. While on, it fires a bullet every `fireDelay` seconds,
// but only while its enemy is in active mode and the player is nearer than
// `FireEnableDistance`. Bullets come from the gun's own pool under an
// "Enemy bullets" object beside the game's other pools, and go back to it by
// being switched off; the bullet supplies its own flight and hits.
#include <string>
#include <vector>

#include <boost/describe.hpp>
#include <glm/glm.hpp>

#include "core/PooledEffect.h"
#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace Tolvex {

class AI_movement;

class EnemyShootingNew : public tvx::Component {
  public:
    glm::vec3 bulletOffset{0, 0.5f, 0}; // the muzzle, in the gun's turned frame
    PooledEffect bullets;               // under "Enemy bullets"
    float fireDelay = 0.5f;             // seconds between shots
    float FireEnableDistance = 0;
    tvx::EventList onEnemyShoot;

    float cooldownTimer = 0;
    tvx::Ref<tvx::Object> player;
    tvx::Ref<AI_movement> AIMove;

    void onStart() override;
    void onUpdate() override;

    // The first bullet not active in the scene; a new one when all are and
    // `expand` is on; otherwise none.
    tvx::Object* getBullet();

    BOOST_DESCRIBE_CLASS(EnemyShootingNew, (tvx::Component),
                         (bulletOffset, bullets, fireDelay, FireEnableDistance, onEnemyShoot), (), ())

  private:
    void Shoot();
};

} // namespace Tolvex
