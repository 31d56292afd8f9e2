#pragma once
// What scene and prefab documents make from the weapon records as they are
// read (see platform/SceneFile.h, "generated"): the mount's weapons, the weapon
// panel's entries and lists, the menu's toggles and the pickups' amounts. So
// the hand-kept lists are gone and a new record shows up everywhere at once.
//
//   children {"generated": "weaponMount"}                      each record's behaviour, named after it
//   children {"generated": "weaponCards", "card": PREFAB, "spacing": 112}
//                                                              a panel entry per record from a template
//   children {"generated": "weaponToggles", "toggle": PREFAB, "under": PATH, "spacing": [350, 55]}
//                                                              a menu toggle per record, in columns of four
//   value {"generated": "weaponPanelEntries", "under": PATH}   the entries' paths, by number
//   value {"generated": "weaponAlwaysCarried", "under": PATH}  the entries of the always-carried weapons
//   value {"generated": "weaponToggleList", "under": PATH}     the toggles of the weapons one chooses
//   value {"generated": "weaponToggleAll", "under": PATH}      every weapon's toggle, by number
//   value {"generated": "weaponAlwaysCarriedIndex"}            the mount's index of the first always-carried
//   weapon value {"generated": "weaponPickupAmmo"}                    each record's ammo.pickup, by number
//
// Inside a behaviour or template, {"generated": "weaponRecord", "member": M}
// stands for the record's M (see src/weapons/README.md for the members).
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "weapons/WeaponRecord.h"

namespace Tolvex {

void registerWeaponGenerators();

// The record's behaviour as the mount holds it: its prefab's object with the
// record's members in place, named after the record. Null, with why, when the
// prefab cannot be read or does not fit the record.
std::optional<nlohmann::json> layBehaviour(const WeaponRecord& record, std::string& why);

} // namespace Tolvex
