#pragma once
// On an impact effect that a hit-scan weapon shows one unit inside what its
// ray struck: the frame after the effect is switched on, the wall cell under
// it (if it is one) takes `damage`, so lasers and bolts cut through rock the
// way bullets do. Pools switch an effect on and off at once when they fill;
// that never counts, as no frame passes in between.
#include <boost/describe.hpp>

#include "platform/Component.h"

class ImpactWallDamage : public tvx::Component {
  public:
    float damage = 0; // to the wall cell, as a bullet's

    void onEnable() override;
    void onUpdate() override;

    BOOST_DESCRIBE_CLASS(ImpactWallDamage, (tvx::Component), (damage), (), ())

  private:
    bool pending_ = false;
};
