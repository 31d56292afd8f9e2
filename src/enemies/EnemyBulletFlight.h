#pragma once
// The flight of an enemy bullet: each time it is switched on (placed at a
// muzzle and turned as the gun), its body is sent along its up axis at
// `speed`. The body is a fast body of the physics layer, so the bullet is
// swept against walls and bodies; its time out comes from a TimedDisable.
#include <boost/describe.hpp>

#include "platform/Component.h"

namespace Tolvex {

class EnemyBulletFlight : public tvx::Component {
  public:
    float speed = 0; // world units per second

    void onEnable() override;

    BOOST_DESCRIBE_CLASS(EnemyBulletFlight, (tvx::Component), (speed), (), ())
};

} // namespace Tolvex
