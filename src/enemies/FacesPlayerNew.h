#pragma once
// An enemy's weapon mount. While the player is inside the enemy's close zone
// it turns toward the player and, while the player stands in its line of
// fire, keeps its weapons on or off by a chance rolled at most once a second.
// With the player outside the zone it neither turns nor touches its weapons.
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/RaycastHit.h"

namespace Tolvex {

class AI_movement;

class FacesPlayerNew : public tvx::Component {
  public:
    // How far the aiming ray reaches, in world units.
    static constexpr float kAimRange = 100.0f;
    // Seconds a roll of the chance holds.
    static constexpr float kRollWindow = 1.0f;

    float rotSpeed = 90; // degrees per second
    int layers = 0;      // what the aiming ray meets: the player and what hides it
    std::vector<tvx::Ref<tvx::Object>> weapons;
    float shootChance = 50; // percent of the windows in which the weapons are on
    std::string playerTag = "Player";
    bool PlayerEnterTrigger = false; // the movement's, copied each physics step

    tvx::Ref<tvx::Object> player;
    float ShootPercentage = 0; // the last roll, in [0, 100]
    tvx::RaycastHit hit;
    float rTimr = 0; // seconds until the next roll
    tvx::Ref<AI_movement> AIMove;

    void onCreate() override;
    void onFixedUpdate() override;

    BOOST_DESCRIBE_CLASS(FacesPlayerNew, (tvx::Component),
                         (rotSpeed, layers, weapons, shootChance, playerTag, PlayerEnterTrigger), (), ())

  private:
    void Turn();
    void switchWeapons(bool on);
};

} // namespace Tolvex
