#pragma once
// A hit-scan weapon: each shot casts a ray straight ahead, hurts the first
// enemy (or, for an enemy's laser, the player) it meets at once, and sends a
// pooled beam (Laser) growing from the gun to the hit point. The beams, the
// muzzle puffs and the impact effects live in private pools under "Player
// Lasers", "Player puffs" and "Player Impact Effect"; the beams aim at an end
// marker, "tempLaser", that the launcher moves to each hit point.
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>
#include <glm/vec3.hpp>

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
    std::string enemyTag = "Enemy";
    std::string playerTag = "Player";
    tvx::EventList onPlayerShoot; // after the ray is cast
    tvx::Ref<tvx::Object> laser;  // the beam template
    int32_t maxLasersAmount = 0;
    bool expandLasers = true;
    bool Poof = true;
    tvx::Ref<tvx::Object> Puff;
    int32_t maxPuffAmount = 0;
    bool expandPuff = true;
    bool ImpactEffect = true;
    tvx::Ref<tvx::Object> Effect;
    int32_t maxImpactAmount = 0;
    bool expandEffect = true;
    std::vector<tvx::Ref<tvx::Object>> lasersPool;
    std::vector<tvx::Ref<tvx::Object>> Puffs;
    std::vector<tvx::Ref<tvx::Object>> ImpactEffects;

    tvx::Ref<tvx::Object> PlayerLasers;
    tvx::Ref<tvx::Object> PlayerPuffs;
    tvx::Ref<tvx::Object> PlayerImpactEffect;
    tvx::Ref<tvx::Object> g;        // the beam of the last shot
    glm::vec3 endPosition{0, 1, 0}; // where the last shot's beam ends
    tvx::RaycastHit hit;            // the last shot's ray
    tvx::Ref<tvx::Object> hitObj;   // the end marker

    void onStart() override;
    void onUpdate() override;

    void Shoot();
    tvx::Object* getLaser();
    tvx::Object* getPuff();
    tvx::Object* getImpactEffect();

    BOOST_DESCRIBE_CLASS(LaserLauncher, (PlayerWeapon),
                         (_target, layers, widthSpeed, lineDrawSpeed, startWidth, damage, enemyTag, playerTag,
                          onPlayerShoot, laser, maxLasersAmount, expandLasers, Poof, Puff, maxPuffAmount,
                          expandPuff, ImpactEffect, Effect, maxImpactAmount, expandEffect, lasersPool, Puffs,
                          ImpactEffects, PlayerLasers, PlayerPuffs, PlayerImpactEffect, g, endPosition,
                          hitObj, Shoot),
                         (), ())

  private:
    void makeEndMarker();
    void makePools();
    // Steps 7 to 11 of a shot: the beam, the puff and the impact effect.
    void showShot();
};

} // namespace Tolvex
