#pragma once
// The player's grenade weapon, on a child of the weapon mount: each shot takes
// a pooled grenade, places it at the muzzle, switches it on and kicks its body
// along the launcher's up axis. The launcher also keeps the pools its grenades
// draw their child grenades and explosions from (core/GrenadeSupply.h). Every
// pool copy is made from a template picked at random from the pool's list, and
// all four pools hang under one container, "Grenades".
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/GameManager.h"
#include "core/GrenadeSupply.h"
#include "core/ObjectPool.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "weapons/PlayerWeapon.h"

namespace Tolvex {

class GrenadeLauncher : public PlayerWeapon, public GrenadeSupply {
  public:
    static constexpr const char* kNoShake = "There is no Active Camera in the Scene.";
    static constexpr const char* kNoGrenadePrefab = "No Grenade Prefab Attached!";

    tvx::Ref<tvx::Object> player;        // the game manager's player from the first frame on
    glm::vec3 GrenadeOffset{0, 0.5f, 0}; // in the launcher's local axes
    bool Recoil = false;
    glm::vec2 recoilVector{0, 0};
    float force = 0; // impulse given to each grenade
    bool Poof = true;
    tvx::EventList onPlayerShoot;
    // The four pools, each a list of templates drawn from at random, how many
    // copies to make at start and whether to make more (core/GameManager.h's
    // `pooling`, as the rocket's pools are), all under one container.
    pooling grenades;
    pooling childGrenades; // what grenades release (hazards/Grenade)
    pooling puffs;
    pooling childExplosions; // what grenades explode into
    // From the weapon record on the player's mount: what its grenades deal to
    // what they touch and to the rock (an enemy's mortar has none, and its
    // grenades keep their prefab's).
    std::optional<int32_t> damage;
    std::optional<int32_t> wallDamage;
    tvx::Ref<tvx::Object> temp; // "Grenades", the pools' container

    GrenadeLauncher() { enableAmmo = true; }

    void onCreate() override;
    void onStart() override;
    void onFixedUpdate() override;
    void onUpdate() override;
    // How far a thrown grenade rolls before its drag stops it.
    float reach() const override;

    void Shoot();
    // The first copy of pool `p` (one of the four above) not active in the
    // scene; else, when `p.extraObjects`, a new copy of a random template
    // under `temp` (pointed at this launcher when it is a grenade), returned as
    // made; else none.
    tvx::Object* GetPooledObject(pooling& p);
    // What its grenades burst into and explode as (core/GrenadeSupply.h).
    tvx::Object* takeChildGrenade(bool& missing) override;
    tvx::Object* takeChildExplosion(bool& missing) override;

    // Also drops a pending ButtonDownWithDelay.
    void buttonup();
    void ButtonDownWithDelay(float delay);

    BOOST_DESCRIBE_CLASS(GrenadeLauncher, (PlayerWeapon),
                         (player, GrenadeOffset, Recoil, recoilVector, force, Poof, onPlayerShoot, grenades,
                          childGrenades, puffs, childExplosions, damage, wallDamage, temp, Shoot, buttonup,
                          ButtonDownWithDelay),
                         (), ())

  private:
    ObjectPool pool(pooling& p);
};

} // namespace Tolvex
