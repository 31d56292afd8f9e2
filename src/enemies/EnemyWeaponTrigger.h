#pragma once
// Pulls the trigger of a player-style weapon (a laser launcher or a lightning
// bolt aimed at the player) on an enemy's gun: held while the enemy is in
// active mode and the player is nearer than `FireEnableDistance`, released
// otherwise. The weapon's own cooldown paces the shots; the enemy's mount
// (FacesPlayerNew) turns the gun and switches it on and off.
#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace Tolvex {

class AI_movement;
class PlayerWeapon;

class EnemyWeaponTrigger : public tvx::Component {
  public:
    float FireEnableDistance = 0;

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

    BOOST_DESCRIBE_CLASS(EnemyWeaponTrigger, (tvx::Component), (FireEnableDistance), (), ())

  private:
    tvx::Ref<PlayerWeapon> weapon_;
    tvx::Ref<AI_movement> move_;
};

} // namespace Tolvex
