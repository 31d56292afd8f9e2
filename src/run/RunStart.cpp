/*
 * Turns the stored weapon choices into a loadout and starts a run with it and a freshly drawn
 * seed.
 */
#include "run/RunStart.h"

#include "core/StoredKeys.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "run/Run.h"
#include "ui/Weapons.h"

namespace Tolvex {

std::vector<int> RunStart::chosenWeapons() {
    std::vector<int> out;
    const std::optional<Weapons> weapons = Weapons::read();
    // Unreadable records give an empty list, and StartRun() passes that on.
    if (!weapons) return out;
    for (const WeaponRecord& r : weapons->records)
        if (tvx::Settings::has(StoredKeys::weaponNumber(r.number))) out.push_back(r.number);
    return out;
}

void RunStart::StartRun() {
    Run::start(chosenWeapons(), tvx::Random::next64());
}

} // namespace Tolvex
