#pragma once
// What the laser and the lightning bolt share: one ray straight ahead of the
// gun against the weapon's layers, and the damage the first thing struck takes
// when it is what the weapon is meant to hurt.
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "core/Target.h"
#include "platform/Object.h"
#include "platform/RaycastHit.h"

namespace Tolvex::hitScan {

// From the gun's position along its local up axis, `range` units, in the plane.
tvx::RaycastHit castAhead(const tvx::Object& gun, float range, uint32_t layers);

// What is struck takes `damage` from `gun` (core/DamageReceiver.h) when it
// is tagged for the weapon's target: `enemyTag` for a weapon aimed at
// enemies, `playerTag` for an enemy's weapon; anything else, a wall among
// them, nothing. True when something was hurt.
bool hurt(const tvx::RaycastHit& hit, target aimedAt, std::string_view enemyTag, std::string_view playerTag,
          int32_t damage, const tvx::Object& gun);

// One unit beyond the struck surface, inside what was hit, with z = 0.
glm::vec3 pastSurface(const tvx::RaycastHit& hit);

} // namespace Tolvex::hitScan
