#include "ui/UiComponents.h"

#include "core/DataCeilings.h"
#include "platform/FieldLimit.h"
#include "platform/Reflection.h"
#include "ui/ActiveWeapons.h"
#include "ui/AmmoFlash.h"
#include "ui/ApplyPreferences.h"
#include "ui/BestScoreText.h"
#include "ui/ButtonController.h"
#include "ui/ChosenLook.h"
#include "ui/EmptyWeaponLook.h"
#include "ui/LockedLook.h"
#include "ui/MenuFocus.h"
#include "ui/MyToggleGroup.h"
#include "ui/PauseKey.h"
#include "ui/PhoneLayout.h"
#include "ui/SelectionMenu.h"
#include "ui/SettingsPanel.h"
#include "ui/StartWeapons.h"
#include "ui/StoredKeyToggle.h"
#include "ui/TextFadeInOut.h"
#include "ui/WeaponGenerators.h"
#include "ui/WeaponKeys.h"
#include "ui/WeaponPanelLayout.h"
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
    tvx::registerComponent<EmptyWeaponLook>("EmptyWeaponLook");
    tvx::registerComponent<ButtonController>("ButtonController");
    tvx::registerComponent<MyToggleGroup>("MyToggleGroup");
    tvx::registerComponent<MenuFocus>("MenuFocus");
    // Before anything reads the menu's rectangles.
    tvx::registerComponent<PhoneLayout>("PhoneLayout", -30);
    tvx::registerComponent<PauseKey>("PauseKey");
    tvx::registerComponent<BestScoreText>("BestScoreText");
    tvx::registerComponent<SettingsPanel>("SettingsPanel");
    tvx::registerComponent<LockedLook>("LockedLook");
    tvx::registerComponent<ChosenLook>("ChosenLook");
    tvx::registerComponent<WeaponPanelLayout>("WeaponPanelLayout");
    // After the selection menu's erase, so a run-only key shows.
    tvx::registerComponent<StoredKeyToggle>("StoredKeyToggle", 10);
    // Before the player's mount reads its aim mode.
    tvx::registerComponent<ApplyPreferences>("ApplyPreferences", -500);
    tvx::registerComponent<TextFadeInOut>("TextFadeInOut");
    // What the scenes and prefabs make from the weapon records as they are read.
    registerWeaponGenerators();
    // Ceilings on what files may give (core/DataCeilings.h).
    using namespace ceilings;
    tvx::limitFields<TextFadeInOut>({{"verticalSpeed", -kSpeed, kSpeed},
                                     {"bounceSpeed1", -kSpeed, kSpeed},
                                     {"BounceSpeed2", -kSpeed, kSpeed},
                                     {"FramesToFlash", 0, kFrames}});
    tvx::limitFields<WeaponPanelLayout>({{"perRow", 0, kMenuEntries},
                                         {"compactFrom", 0, kMenuEntries},
                                         {"compactScale", 0.1, 1},
                                         {"compactSpacing", 0, 1000}});
    tvx::limitFields<MyToggleGroup>({{"maxSelected", 0, kMenuEntries}});
}

} // namespace Tolvex
