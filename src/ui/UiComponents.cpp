#include "ui/UiComponents.h"

#include "platform/Reflection.h"
#include "ui/ActiveWeapons.h"
#include "ui/AmmoFlash.h"
#include "ui/SelectionMenu.h"
#include "ui/StartWeapons.h"
#include "ui/WeaponKeys.h"
#include "ui/activeWeapon.h"

namespace Tolvex {

void registerUiComponents() {
    tvx::registerComponent<SelectionMenu>("SelectionMenu");
    // The panel's first steps in order: the chosen entries shown, then the
    // weapon in hand picked from them (the game manager goes before both).
    tvx::registerComponent<StartWeapons>("StartWeapons", -20);
    tvx::registerComponent<ActiveWeapons>("ActiveWeapons", -10);
    tvx::registerComponent<activeWeapon>("activeWeapon");
    tvx::registerComponent<WeaponKeys>("WeaponKeys");
    tvx::registerComponent<AmmoFlash>("AmmoFlash");
}

} // namespace Tolvex
