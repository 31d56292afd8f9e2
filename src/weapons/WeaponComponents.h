#pragma once

namespace Tolvex {

// Registers the weapon mount, the weapons, projectiles and ammunition counters for scene files.
void registerWeaponComponents();

} // namespace Tolvex
