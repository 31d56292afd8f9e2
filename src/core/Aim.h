#pragma once
// How the weapon mount aims. The mount writes it into the player's movement,
// which picks its facing rule from it.
#include <cstdint>

#include <boost/describe.hpp>

namespace Tolvex {

// Scoped: the camera shake's ShakeType already has a `none` in this namespace.
enum class Aim : int32_t { none = 0, Manual = 1, FindClosestTarget = 2, ChooseRandomTarget = 3 };
BOOST_DESCRIBE_ENUM(Aim, none, Manual, FindClosestTarget, ChooseRandomTarget)

} // namespace Tolvex
