#pragma once
// The picture of the gun in the player's hands: each weapon of the mount
// carries one, and when that weapon is switched on (chosen) the mount's own
// sprite becomes this weapon's.
#include <string>

#include <boost/describe.hpp>

#include "platform/Component.h"

namespace Tolvex {

class WeaponLook : public tvx::Component {
  public:
    std::string sprite; // name in the sprite catalogue; empty leaves the mount's as it is

    void onEnable() override;

    BOOST_DESCRIBE_CLASS(WeaponLook, (tvx::Component), (sprite), (), ())
};

} // namespace Tolvex
