#pragma once
// Puts the player's preferences into a level as it wakes: screen shake on or
// off, the weapon mount's aim assist and auto-fire (by the control mode's
// defaults until the player sets them), floating sticks, and the touch controls
// mirrored for a left hand (movement right, aiming and fire left). Rides on
// the pausing panel, which both levels carry. Wakes before the player.
#include <string>

#include <boost/describe.hpp>

#include "platform/Component.h"

class ApplyPreferences : public tvx::Component {
  public:
    std::string touchControls = "Touch Controls"; // the sticks' canvas, by name (another prefab)

    void onCreate() override;

    BOOST_DESCRIBE_CLASS(ApplyPreferences, (tvx::Component), (touchControls), (), ())
};
