#pragma once
// The player's bullet weapon, on a child of the weapon mount: each shot fires
// one pooled bullet per barrel with a random spread, may push the player back,
// throw a pooled shell to one side, show a muzzle puff and shake the camera.
// Bullets, shells and puffs live in three private pools under "Player
// bullets", "Player shells" and "Player puffs".
#include <cstdint>
#include <optional>
#include <vector>

#include <boost/describe.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/Damage.h"
#include "core/PooledEffect.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/RigidBody.h"
#include "weapons/PlayerWeapon.h"
#include "weapons/ShellDirection.h"

namespace Tolvex {

class MachineGun : public PlayerWeapon {
  public:
    static constexpr const char* kNoShake =
        "No Active Camera or 'Camera Shake' Script doesn't attached to Camera! ";
    // Barrels one shot fires at most (shipped guns have 1 or 2); more is a slip
    // that would never finish its frame.
    static constexpr int32_t kMaxGuns = 64;

    int32_t amountOfGuns = 1;           // bullets per shot
    glm::vec3 bulletOffset{0, 0.5f, 0}; // in the gun's local axes
    glm::vec2 bulletSprey{0, 0};        // spread: smallest and largest angle, degrees
    bool ActivateShell = false;
    direction shellDirection = direction::left;
    glm::vec3 ShellOffset{0, 0.5f, 0};
    // Stamped from the weapon's record as the mount is laid out: what each of
    // its shots deals to an enemy and, when its record says, to a wall cell
    // (without one a shot keeps its prefab's). No damage: its shots go unpriced.
    std::optional<int32_t> damage;
    std::optional<float> wallDamage;
    float force = 0; // given to each bullet's body
    tvx::ForceMode forceMode = tvx::ForceMode::Force;
    bool Poof = true;
    bool Recoil = false;
    glm::vec2 recoilVector{0, 0};
    tvx::EventList onPlayerStartShooting;
    tvx::EventList onPlayerStopShooting;
    tvx::EventList onPlayerOutOfAmmo;
    PooledEffect bullets;                         // under "Player bullets"
    PooledEffect puffs = PooledEffect::growing(); // under "Player puffs"
    PooledEffect shells;                          // under "Player shells"

    tvx::Ref<tvx::Object> player;
    glm::vec2 shellVector{0, 0}; // the last shell throw

    void onStart() override;
    void onFixedUpdate() override;
    void onUpdate() override;
    // A bullet's speed times its lifetime (a rocket's likewise).
    float reach() const override;

    void Shoot();
    tvx::Object* getBullet();
    tvx::Object* getShell();
    tvx::Object* getPuff();

    static glm::vec2 DegreeToVector2(float degree);
    static glm::vec2 RadianToVector2(float radian);

    BOOST_DESCRIBE_CLASS(MachineGun, (PlayerWeapon),
                         (amountOfGuns, bulletOffset, bulletSprey, ActivateShell, shellDirection, ShellOffset,
                          damage, wallDamage, force, forceMode, Poof, Recoil, recoilVector,
                          onPlayerStartShooting, onPlayerStopShooting, onPlayerOutOfAmmo, bullets, puffs,
                          shells, player, shellVector, Shoot),
                         (), ())

  private:
    // Steps 5 to 8 of a shot; false when a pool had nothing to give, which ends the shot.
    bool spawnShot();
    bool prefabNeeded();
    DamageSource shotSource_; // what its bullets name as their source
};

} // namespace Tolvex
