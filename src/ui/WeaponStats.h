#pragma once
// Three figures a menu can show for a weapon, worked out from what its
// behaviour on the mount and the shots it fires are made of, so they follow
// any change to those and are never written down by hand.
#include <optional>
#include <string>

#include "weapons/WeaponRecord.h"

namespace Tolvex {

struct WeaponStats {
    float damage = 0;         // what one shot deals to an enemy
    float shotsPerSecond = 0; // shots (bullets, beams, bolts, grenades, flames) a second while fire is held
    float reach = 0;          // how far a shot goes, in world units
};

// Null, with why, when the behaviour or a shot's prefab cannot be read or is of
// no kind these figures know.
std::optional<WeaponStats> weaponStats(const WeaponRecord& record, std::string& why);

} // namespace Tolvex
