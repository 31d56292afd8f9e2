#pragma once
// What ties the HUD's weapon panel to the player's weapons. The two live in
// separate prefabs, which may not name each other's objects, so the links are
// made when the panel wakes, by name: an entry and a weapon named alike belong
// together. Each entry's button then selects its weapon, and each weapon that
// counts ammunition but names no counter takes the one on its entry.
class ActiveWeapons;
class WeaponSelection;

namespace Tolvex {

void linkPanelToWeapons(ActiveWeapons& panel, WeaponSelection& sel);

} // namespace Tolvex
