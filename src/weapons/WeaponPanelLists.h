#pragma once
// What an ammunition pickup needs of the HUD's weapon panel: the panel's list
// of weapon buttons and the ones in play. The panel lives in the interface
// folder and hands itself over through `find`; until one does, pickups find no
// panel and give nothing.
#include <vector>

#include "platform/Handle.h"
#include "platform/Object.h"

namespace Tolvex {

struct WeaponPanelLists {
    const std::vector<tvx::Ref<tvx::Object>>* Weapons = nullptr;       // every weapon button, in panel order
    const std::vector<tvx::Ref<tvx::Object>>* activeWeapons = nullptr; // the chosen ones

    // Fills `out` from the scene's active panel; false when there is none.
    using Finder = bool (*)(WeaponPanelLists& out);
    static inline Finder find = nullptr;
};

} // namespace Tolvex
