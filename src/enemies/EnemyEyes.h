#pragma once
// The enemy's eyes, on a child object (or on the enemy itself): each physics
// step they turn toward the player and look along their up axis. A ray that
// meets the player while it is outside the close zone raises both flags, and
// while they seek, the eyes drive the pursuit by calling
// AI_movement::FollowPlayerPath. The player inside the close zone lowers both.
//
// The seek timer runs only while following and is not restarted by a sighting:
// at each reset the flags fall, and rise again in the same step only if the
// player is still in sight, so following ends the first time a reset finds
// the player out of view.
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/RaycastHit.h"

namespace Tolvex {

class AI_movement;

class EnemyEyes : public tvx::Component {
  public:
    // How far the eyes see, in world units (six cells and a quarter).
    static constexpr float kSightRange = 100.0f;

    float rotSpeed = 0; // degrees per second
    int layers = 0;     // what the sight ray meets: the player and what hides it
    float seekTimer = 0;
    bool seePlayer = false;  // the ray met the player
    bool seekPlayer = false; // the enemy follows the player's trail
    std::string playerTag = "Player";

    tvx::Ref<tvx::Object> Player;
    float timer = 0;
    tvx::RaycastHit hit;
    tvx::Ref<AI_movement> AIMove;

    void onStart() override;
    void onFixedUpdate() override;

    BOOST_DESCRIBE_CLASS(EnemyEyes, (tvx::Component),
                         (rotSpeed, layers, seekTimer, seePlayer, seekPlayer, playerTag), (), ())

  private:
    void followPlayer();
};

} // namespace Tolvex
