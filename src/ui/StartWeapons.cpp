/*
 * Hides all but the carried entries, then shows those whose keys are stored, using up each key as
 * it goes.
 */
#include "ui/StartWeapons.h"

#include <algorithm>
#include <string>

#include "core/StoredKeys.h"
#include "platform/Log.h"
#include "platform/Settings.h"

void StartWeapons::onCreate() {
    for (size_t i = 0; i < Weapons.size(); ++i) {
        const bool kept = alwaysCarried.empty() ? i + 1 == Weapons.size()
                                                : std::find(alwaysCarried.begin(), alwaysCarried.end(),
                                                            Weapons[i]) != alwaysCarried.end();
        // An empty entry is passed over here, but in the second loop it ends the work.
        if (tvx::Object* entry = Weapons[i].get(); entry && !kept) entry->setActive(false);
    }
    for (size_t i = 0; i < Weapons.size(); ++i) {
        tvx::Object* entry = Weapons[i].get();
        if (!entry) {
            tvx::log::info("Not all weapons set in StartWeapons!");
            // Entries after the gap stay as the first loop left them, and their keys stay stored.
            return;
        }
        const int n = int(i) + 1;
        const std::string key = Tolvex::StoredKeys::weaponNumber(n);
        if (!tvx::Settings::has(key)) continue;
        entry->setActive(true);
        tvx::Settings::remove(key);
        tvx::log::info("Weapon " + std::to_string(n) + " Loaded!");
    }
}
