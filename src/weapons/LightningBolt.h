#pragma once
// A hit-scan weapon like the laser: each shot casts a ray ahead, hurts the
// first enemy it meets (or the player, for an enemy's bolt) and, when the ray
// struck anything, makes `NumToSpawn` new strokes (Lightning) that run from the
// gun to one shared end point, "temp", one unit inside the struck surface.
// Puffs and impact effects are pooled under "Player puffs" and "Player Impact
// Effect"; the strokes destroy themselves.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>
#include <glm/vec2.hpp>

#include "core/PooledEffect.h"
#include "core/Target.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/RaycastHit.h"
#include "weapons/PlayerWeapon.h"

namespace Tolvex {

class LightningBolt : public PlayerWeapon {
  public:
    // How far a shot reaches.
    static constexpr float kRange = 200.0f;
    // Strokes one shot makes at most (shipped: 4); each is a new object.
    static constexpr int32_t kMaxStrokes = 64;

    uint32_t layers = 0; // what the ray can hit
    tvx::Ref<tvx::Object> lightningPrefab;
    int32_t damage = 0;
    // Stamped from the weapon's record: what its impact effect deals to a wall
    // cell; without one the effect keeps its prefab's (an enemy's breaks none).
    std::optional<float> wallDamage;
    int32_t NumToSpawn = 5; // strokes a shot
    std::string enemyTag = "Enemy";
    std::string playerTag = "Player";
    target _target = target::enemies;
    bool Poof = true;
    PooledEffect puffs = PooledEffect::growing(); // under "Player puffs"
    bool ImpactEffect = true;
    PooledEffect impacts = PooledEffect::growing(); // under "Player Impact Effect"
    tvx::EventList onPlayerShoot;
    bool shoot = false; // the fire flag as it was this frame
    tvx::RaycastHit hit;
    tvx::Ref<tvx::Object> tr; // the shared end point
    glm::vec2 hitPosition{0, 0};

    LightningBolt() { enableAmmo = true; }

    void onStart() override;
    void onUpdate() override;
    float reach() const override { return kRange; }

    void shot();
    tvx::Object* getPuff();
    tvx::Object* getImpactEffect();

    BOOST_DESCRIBE_CLASS(LightningBolt, (PlayerWeapon),
                         (layers, lightningPrefab, damage, wallDamage, NumToSpawn, enemyTag, playerTag,
                          _target, Poof, puffs, ImpactEffect, impacts, onPlayerShoot, shoot, tr, hitPosition,
                          shot),
                         (), ())
};

} // namespace Tolvex
