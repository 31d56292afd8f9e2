#pragma once
// The price of a gun's shot, read once as the shot leaves the muzzle: the
// damage the gun was given from its weapon record. The shot then carries what
// it was given, so a bullet in flight deals its own gun's damage even after
// the player switches weapons.
#include "core/Damage.h"
#include "platform/Object.h"

namespace Tolvex {

class MachineGun;

// What `shot`, fired now by `gun`, deals to an enemy, with `source` (the gun's
// name and who holds it) as its source: a missile (tagged kMissileTag) its
// fixed kMissileDamage; any other shot the gun's own `damage`. A gun given no
// damage fires unpriced shots (they deal nothing and say why where they land).
Damage gunShotDamage(const MachineGun& gun, const DamageSource& source, const tvx::Object& shot);

// The price of a touch by a shot that no gun fired (it carries none of its
// own): a player bullet is priced by the gun in hand, as if fired at that
// moment (unpriced without a weapon selector or when the weapon in hand is no
// gun with a damage), a missile at its fixed damage.
Damage gunShotDamageNow();
Damage missileDamageNow();

} // namespace Tolvex
