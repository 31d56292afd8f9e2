#pragma once
// A pooled grenade of the grenade launcher. A main grenade bursts into child
// grenades and explodes; a child only explodes. Both hurt what they touch
// (the enemies, or the player when aimed at the player) and chip the wall
// cells they strike. Exploding itself hurts nothing: the explosion is an
// effect taken from the launcher's pool. Timers: a main grenade that touches
// nothing bursts after 2 s and explodes after 3 s, a child explodes after
// 1 s, a grenade that touches its target or a wall explodes 0.2 s later.
#include <string>

#include <boost/describe.hpp>

#include "core/GrenadeSupply.h"
#include "core/Target.h"
#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Handle.h"

namespace Tolvex {

class LevelGeneration;

class Grenade : public tvx::Component, public SuppliedGrenade {
  public:
    static constexpr float kBurstAfter = 2.0f;   // seconds, main grenade left alone
    static constexpr float kExplodeAfter = 3.0f; // seconds, main grenade left alone
    static constexpr float kChildExplodeAfter = 1.0f;
    static constexpr float kExplodeAfterHit = 0.2f; // seconds after touching a target or a wall
    // How far behind the struck surface the damaged wall cell is looked for (world units).
    static constexpr float kWallDepth = 10.0f;
    // Wall shapes one contact can damage at most.
    static constexpr int kMaxWallHits = 8;
    // Children one release lets go at most: each is a pooled grenade, and a
    // release of millions never ends its frame. Shipped grenades release 6.
    static constexpr int kMaxChildren = 100;

    std::string wallTag = "Walls";
    std::string enemyTag = "Enemy";
    int Damage = 0;      // to a touched enemy
    int DamageWalls = 0; // to a struck wall cell; 0 ignores walls
    bool MainGrenade = false;
    float speed = 0; // push given to each child
    bool enableGrenadeParticles = false;
    int amountOfChildren = 0;          // released on bursting by itself
    int amountOfChildrenOnEnemies = 0; // released on touching the target
    int amountOfChildrenOnWalls = 0;   // released on striking a wall
    tvx::EventList onMainGrenadeExplode;
    tvx::EventList onChildGrenadeExplode;
    tvx::EventList onChildGrenadeLaunch;
    target AIMTarget = target::enemies;
    pTargetSet options;
    int layers = 0; // layer mask searched for wall hits
    // The launcher that threw it (a GrenadeSupply), set as the launcher makes it.
    tvx::Ref<tvx::Component> grenadeLauncher;

    tvx::Ref<LevelGeneration> levelGen;
    tvx::Ref<tvx::CircleCollider> coll;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onTrigger(tvx::Collider& other) override;
    void setSupply(tvx::Component* thrower) override { grenadeLauncher = thrower; }
    void setPrice(std::optional<int32_t> damage, std::optional<int32_t> wallDamage) override {
        if (damage) Damage = *damage;
        if (wallDamage) DamageWalls = *wallDamage;
    }

    void FireGrenade();
    void FireGrenadeWithParameter(int amount);
    void D();

    BOOST_DESCRIBE_CLASS(Grenade, (tvx::Component),
                         (wallTag, enemyTag, Damage, DamageWalls, MainGrenade, speed, enableGrenadeParticles,
                          amountOfChildren, amountOfChildrenOnEnemies, amountOfChildrenOnWalls,
                          onMainGrenadeExplode, onChildGrenadeExplode, onChildGrenadeLaunch, AIMTarget,
                          options, layers, grenadeLauncher, FireGrenade, FireGrenadeWithParameter, D),
                         (), ())

  private:
    // What it touched takes `amount` (core/DamageReceiver.h).
    void hurt(const tvx::Object& victim, double amount) const;
    void scheduleTimers();
    void damageWalls();
};

} // namespace Tolvex
