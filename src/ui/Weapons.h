#pragma once
// The designers' sheet of the player's weapons: the records under
// assets/weapons/, one file each (see weapons/WeaponRecord.h). The mount's
// weapons, the weapon panel's entries and lists, the menu's toggles, the
// pickups' amounts, the damage the guns' shots deal and the autoplay's
// loadout are all made from it, so a weapon is added by adding its record.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "weapons/WeaponRecord.h"

namespace Tolvex {

struct Weapons {
    static constexpr std::string_view kFolder = "weapons";

    std::vector<WeaponRecord> records; // by number, 1 first

    // Every record of the asset folder, checked: a file that is not a record, a
    // member missing or of the wrong kind, an unknown member, two records with
    // one number or one name, or numbers with a gap are refused, with one line
    // per problem, each naming the file and the member.
    static std::optional<Weapons> read(std::string* why = nullptr, std::string_view folder = kFolder);
    // One record's text; `file` names it in messages.
    static std::optional<WeaponRecord> parse(std::string_view text, std::string_view file, std::string& why);

    const WeaponRecord* byName(std::string_view name) const;
    const WeaponRecord* byNumber(int number) const;
};

} // namespace Tolvex
