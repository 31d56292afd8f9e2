#pragma once
// Whom a weapon, projectile or damage zone hurts, and what it needs to hurt the
// player: the dealer's own data beside the one way to be hurt (DamageReceiver.h).
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

namespace Tolvex {

// Scoped: `player` and `enemies` are field names all over the game.
enum class target : int32_t { enemies = 0, player = 1 };
BOOST_DESCRIBE_ENUM(target, enemies, player)

// Used by grenades and rockets aimed at the player.
struct pTargetSet {
    float damage = 0;
    std::string playersTag;
};
BOOST_DESCRIBE_STRUCT(pTargetSet, (), (damage, playersTag))

} // namespace Tolvex
