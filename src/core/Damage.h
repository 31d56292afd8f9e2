#pragma once
// A hit as plain data: how much it costs and where it came from. Whatever
// fires a shot fills it in there and then, so the shot keeps its own price
// for as long as it flies, whatever the player does in the meantime.
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace Tolvex {

// Where a hit came from. Nothing in play decides by it: it travels with the
// damage so that a receiver (or a test) can tell one shot from another, and the
// player's hurt effects can point at it.
struct DamageSource {
    std::string weapon;  // the weapon's object name ("Rifle", "Searing Light"); empty when unknown
    std::string firedBy; // the tag of the one who fired it ("Player", "Enemy"); empty when unknown
    // Where the dealer stood when the source was made (damageSourceOf), so a
    // receiver can show the side a hit came from; none when unknown.
    std::optional<glm::vec2> from = std::nullopt;
};

// A homing rocket's shot is tagged so, and costs an enemy this much, whatever
// gun fired it.
inline constexpr const char* kMissileTag = "Missile";
inline constexpr int kMissileDamage = 2000;

// What a shot takes with it from the moment it is fired.
struct Damage {
    double amount = 0; // whole for an enemy's health, a fraction for the player's
    DamageSource source;
    // Set when the shot was fired without a price (no weapon selector, no entry
    // for the weapon): it deals nothing, and this is what is reported where it lands.
    const char* unpriced = nullptr;
};

} // namespace Tolvex
