/*
 * Makes the weapon-side component classes known to the platform by name, then sets the range that
 * some of their numeric fields may take. Both halves work with strings: one for the class, one for
 * each limited field. The code keeps no state of its own; it only hands these tables to the
 * platform.
 */
#include "weapons/WeaponComponents.h"

#include "core/DataCeilings.h"
#include "platform/FieldLimit.h"
#include "platform/Reflection.h"
#include "player/CameraMovement.h"
#include "player/PlayerMovement.h"
#include "weapons/Ammo.h"
#include "weapons/ArrowScript.h"
#include "weapons/BulletDamage.h"
#include "weapons/Cartridge.h"
#include "weapons/FlameGlow.h"
#include "weapons/GrenadeLauncher.h"
#include "weapons/ImpactWallDamage.h"
#include "weapons/Laser.h"
#include "weapons/LaserLauncher.h"
#include "weapons/Launcher.h"
#include "weapons/Lightning.h"
#include "weapons/LightningBolt.h"
#include "weapons/MachineGun.h"
#include "weapons/MoveForward.h"
#include "weapons/ShellScript.h"
#include "weapons/WeaponHolder.h"
#include "weapons/WeaponLook.h"
#include "weapons/WeaponSelection.h"

namespace Tolvex {

// Each string repeats its class's own name, lower-case first letter of weaponHolder included.
// Scene files refer to components by these names, so changing a string here affects the files that
// use it.
void registerWeaponComponents() {
    tvx::registerComponent<weaponHolder>("weaponHolder");
    tvx::registerComponent<MachineGun>("MachineGun");
    tvx::registerComponent<MoveForward>("MoveForward");
    tvx::registerComponent<BulletDamage>("BulletDamage");
    tvx::registerComponent<ArrowScript>("ArrowScript");
    tvx::registerComponent<ShellScript>("ShellScript");
    tvx::registerComponent<Cartridge>("Cartridge");
    tvx::registerComponent<Ammo>("Ammo");
    tvx::registerComponent<LauncherAmmo>("LauncherAmmo");
    tvx::registerComponent<WeaponSelection>("WeaponSelection");
    tvx::registerComponent<WeaponLook>("WeaponLook");
    tvx::registerComponent<GrenadeLauncher>("GrenadeLauncher");
    tvx::registerComponent<LaserLauncher>("LaserLauncher");
    tvx::registerComponent<Laser>("Laser");
    tvx::registerComponent<LightningBolt>("LightningBolt");
    tvx::registerComponent<::Lightning>("Lightning");
    tvx::registerComponent<ImpactWallDamage>("ImpactWallDamage");
    tvx::registerComponent<Launcher>("Launcher");
    tvx::registerComponent<FlameGlow>("FlameGlow");
    // Ceilings on what files may give (core/DataCeilings.h).
    using namespace ceilings;
    // Speed may have either sign, as a negative one moves the bullet down its local up axis. The
    // frame count starts at 0, which FlashMuzzleFlash answers with the default sprite and no
    // flash.
    tvx::limitFields<MoveForward>({{"maxSpeed", -kSpeed, kSpeed}, {"framesToFlash", 0, kFrames}});
    // The range is the same on both sides of zero, so it bounds how strong the push is and leaves
    // its direction free.
    tvx::limitFields<MachineGun>({{"force", -kSpeed, kSpeed}});
    tvx::limitFields<GrenadeLauncher>({{"force", -kSpeed, kSpeed}});
    tvx::limitFields<LaserLauncher>({{"widthSpeed", -kSpeed, kSpeed}, {"lineDrawSpeed", -kSpeed, kSpeed}});
    tvx::limitFields<Laser>({{"widthSpeed", -kSpeed, kSpeed}, {"lineDrawSpeed", -kSpeed, kSpeed}});
    tvx::limitFields<FlameGlow>({{"speed", -kSpeed, kSpeed}});
    // A count, so unlike the speeds above its range begins at 0.
    tvx::limitFields<Lightning>({{"NumberOfSegments", 0, kLinePoints}});
    tvx::limitFields<Cartridge>({{"framesToFlash", 0, kFrames}});
}

} // namespace Tolvex
