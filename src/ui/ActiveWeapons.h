#pragma once
// The weapon panel in play: which entries are chosen (what ammunition pickups
// pick from) and the weapon the player holds first, the one named like the
// first chosen entry.
#include <vector>

#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "weapons/WeaponSelection.h"

class ActiveWeapons : public tvx::Component {
  public:
    std::vector<tvx::Ref<tvx::Object>> Weapons;       // the panel's entries
    std::vector<tvx::Ref<tvx::Object>> activeWeapons; // those active at the first frame, in Weapons order
    tvx::Ref<WeaponSelection> sel;

    void onCreate() override;

    BOOST_DESCRIBE_CLASS(ActiveWeapons, (tvx::Component), (Weapons, activeWeapons, sel), (), ())
};
