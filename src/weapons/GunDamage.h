#pragma once
// The price of a gun's shot, read once as the shot leaves the muzzle: the
// damage the game manager lists for the weapon in hand. This is the one place
// that list is read; the shot then carries what it was given, so a bullet in
// flight deals its own gun's damage even after the player switches weapons.
#include "core/Damage.h"
#include "platform/Object.h"

namespace Tolvex {

// What `shot`, fired now by the gun that `gun` names, deals to an enemy, with
// `gun` as its source: a missile (tagged kMissileTag) its fixed
// kMissileDamage; any other shot the damage listed for the weapon in hand.
// Without a weapon selector, or without an entry for the weapon in hand, such
// a shot is unpriced (it deals nothing and says why where it lands).
Damage gunShotDamage(const DamageSource& gun, const tvx::Object& shot);

// The price of a touch by a shot that no gun fired (it carries none of its
// own): a player bullet is priced as if fired at that moment, a missile at its
// fixed damage.
Damage gunShotDamageNow();
Damage missileDamageNow();

} // namespace Tolvex
