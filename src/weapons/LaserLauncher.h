#pragma once
// A hit-scan weapon: each shot casts a ray straight ahead, hurts the first
// enemy (or, for an enemy's laser, the player) it meets at once, and sends a
// pooled beam (Laser) growing from the gun to the hit point. The beams, the
// muzzle puffs and the impact effects live in private pools under "Player
// Lasers", "Player puffs" and "Player Impact Effect"; the beams aim at an end
// marker, "tempLaser", that the launcher moves to each hit point.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>
#include <glm/vec3.hpp>

#include "core/PooledEffect.h"
#include "core/Target.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/RaycastHit.h"
#include "weapons/PlayerWeapon.h"

namespace Tolvex {

class LaserLauncher : public PlayerWeapon {
  public:
    // How far a shot reaches.
    static constexpr float kRange = 1000.0f;

    target _target = target::enemies;
    uint32_t layers = 0; // what the ray can hit
    float widthSpeed = 0;
    float lineDrawSpeed = 0;
    float startWidth = 0;
    int32_t damage = 0;
    // Stamped from the weapon's record: what its impact effect deals to a wall
    // cell; without one the effect keeps its prefab's (an enemy's breaks none).
    std::optional<float> wallDamage;
    std::string enemyTag = "Enemy";
    std::string playerTag = "Player";
    tvx::EventList onPlayerShoot;                  // after the ray is cast
    PooledEffect lasers = PooledEffect::growing(); // the beams, under "Player Lasers"
    bool Poof = true;
    PooledEffect puffs = PooledEffect::growing(); // under "Player puffs"
    bool ImpactEffect = true;
    PooledEffect impacts = PooledEffect::growing(); // under "Player Impact Effect"

    tvx::Ref<tvx::Object> g;        // the beam of the last shot
    glm::vec3 endPosition{0, 1, 0}; // where the last shot's beam ends
    tvx::RaycastHit hit;            // the last shot's ray
    tvx::Ref<tvx::Object> hitObj;   // the end marker

    void onStart() override;
    void onUpdate() override;
    float reach() const override { return kRange; }

    void Shoot();
    tvx::Object* getLaser();
    tvx::Object* getPuff();
    tvx::Object* getImpactEffect();

    BOOST_DESCRIBE_CLASS(LaserLauncher, (PlayerWeapon),
                         (_target, layers, widthSpeed, lineDrawSpeed, startWidth, damage, wallDamage,
                          enemyTag, playerTag, onPlayerShoot, lasers, Poof, puffs, ImpactEffect, impacts, g,
                          endPosition, hitObj, Shoot),
                         (), ())

  private:
    void makeEndMarker();
    void makePools();
    // Steps 7 to 11 of a shot: the beam, the puff and the impact effect.
    void showShot();
};

} // namespace Tolvex
