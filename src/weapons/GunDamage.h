#pragma once
// The price of a gun's shot, read once as the shot leaves the muzzle: the
// damage the game manager lists for the weapon in hand. This is the one place
// that list is read; the shot then carries what it was given, so a bullet in
// flight deals its own gun's damage even after the player switches weapons.
#include "core/Damage.h"
#include "platform/Object.h"

namespace Tolvex {

// What a shot fired now by `gun` deals to an enemy, with `gun` as its source.
// Without a weapon selector, or without an entry for the weapon in hand, the
// shot is unpriced (it deals nothing and says why where it lands).
Damage gunShotDamage(const tvx::Object& gun);

// The same for a touch by something tagged as a player bullet that no gun
// fired (it carries no price of its own): priced as if fired at that moment.
Damage gunShotDamageNow();

} // namespace Tolvex
