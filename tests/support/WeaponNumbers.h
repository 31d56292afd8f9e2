#pragma once
// A weapon's number as its record gives it (the menu's stored key and the
// panel's place), so tests choose weapons by name and follow the records.
#include <optional>
#include <string_view>

#include "ui/Weapons.h"

namespace tvxtest {

// -1 when the records do not load or none is named so.
inline int weaponNumber(std::string_view name) {
    const std::optional<Tolvex::Weapons> weapons = Tolvex::Weapons::read();
    const Tolvex::WeaponRecord* r = weapons ? weapons->byName(name) : nullptr;
    return r ? r->number : -1;
}

} // namespace tvxtest
