#pragma once
// Particles that hurt what they hit: put beside a particle system that
// collides, it takes `damage` from each object tagged `damageRecieverTag` that
// a particle strikes (core/DamageReceiver.h). With the
// electric effect, each enemy struck gets a copy of the hit effect pinned to it
// and is spared further particle damage for `destroyEffectAfter` seconds; the
// effect goes after twice that time.
#include <string>

#include <boost/describe.hpp>

#include "core/Target.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"

namespace Tolvex {

class ParticleCollisionDamage : public tvx::Component {
  public:
    int damage = 0; // per particle hit
    std::string damageRecieverTag = "Enemy";
    bool enableElectricEffect = false;
    tvx::Ref<tvx::Object> electricParticlesEffectForEnemy;
    float destroyEffectAfter = 0; // seconds an enemy is spared
    target _target = target::enemies;

    void onParticleHit(tvx::Object& hit) override;

    BOOST_DESCRIBE_CLASS(ParticleCollisionDamage, (tvx::Component),
                         (damage, damageRecieverTag, enableElectricEffect, electricParticlesEffectForEnemy,
                          destroyEffectAfter, _target),
                         (), ())

  private:
    // Once per component, so a stream into a wrongly set up object does not
    // write a line per particle.
    void complain(const tvx::Object& hit, const char* missing);
    bool complained_ = false;
};

} // namespace Tolvex
