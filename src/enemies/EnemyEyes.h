#pragma once
// The enemy's eyes: a child object that tells the movement whether the player
// is in sight and, while it seeks the player, drives the pursuit by calling
// AI_movement::FollowPlayerPath every physics step.
//
// For now this holds only the two flags the movement reads and writes; the
// sight ray and the seeking come with the eyes' own behaviour. Until then no
// enemy sees the player, so none leaves active mode for a pursuit.
#include <boost/describe.hpp>

#include "platform/Component.h"

namespace Tolvex {

class EnemyEyes : public tvx::Component {
  public:
    bool seePlayer = false;  // the player is in sight
    bool seekPlayer = false; // set by the movement when a pursuit is allowed

    BOOST_DESCRIBE_CLASS(EnemyEyes, (tvx::Component), (seePlayer, seekPlayer), (), ())
};

} // namespace Tolvex
