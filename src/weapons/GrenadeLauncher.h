#pragma once
// The player's grenade weapon, on a child of the weapon mount: each shot takes
// a pooled grenade, places it at the muzzle, switches it on and kicks its body
// along the launcher's up axis. The launcher also keeps the pools its grenades
// draw their child grenades and explosions from (hazards/Grenade.h). Every
// pool copy is made from a template picked at random from the pool's list, and
// all four pools hang under one container, "Grenades".
#include <cstdint>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/ObjectPool.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "weapons/PlayerWeapon.h"

namespace Tolvex {

class GrenadeLauncher : public PlayerWeapon {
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
    std::vector<tvx::Ref<tvx::Object>> GrenadePrefabs;
    int32_t maxGrenades = 0;
    bool ExtraGrenades = false;
    std::vector<tvx::Ref<tvx::Object>> GrenadeChildPrefabs;
    int32_t maxChildGrenades = 0;
    bool ExtraChildGrenades = false;
    std::vector<tvx::Ref<tvx::Object>> puffs;
    int32_t maxpuffs = 0;
    bool extraPuff = false;
    std::vector<tvx::Ref<tvx::Object>> ChildExplosions;
    int32_t maxChildExpllosions = 0;
    bool extraChildExplosions = false;
    std::vector<tvx::Ref<tvx::Object>> GrenadePool;
    std::vector<tvx::Ref<tvx::Object>> GrenadeChildPool;
    std::vector<tvx::Ref<tvx::Object>> PuffPool;
    std::vector<tvx::Ref<tvx::Object>> ChildExplosionsPool;
    tvx::Ref<tvx::Object> temp; // "Grenades", the pools' container

    GrenadeLauncher() { enableAmmo = true; }

    void onCreate() override;
    void onStart() override;
    void onFixedUpdate() override;
    void onUpdate() override;

    void Shoot();
    // The first copy of `ObjectPool` not active in the scene; else, when
    // `extraPooledObjects`, a new copy of a random template under
    // `parentObject` (pointed at this launcher when it is a grenade), returned
    // as made; else none.
    tvx::Object* GetPooledObject(bool extraPooledObjects, tvx::Ref<tvx::Object> parentObject,
                                 const std::vector<tvx::Ref<tvx::Object>>& ObjectsToPool,
                                 std::vector<tvx::Ref<tvx::Object>>& ObjectPool);

    // Also drops a pending ButtonDownWithDelay.
    void buttonup();
    void ButtonDownWithDelay(float delay);

    BOOST_DESCRIBE_CLASS(GrenadeLauncher, (PlayerWeapon),
                         (player, GrenadeOffset, Recoil, recoilVector, force, Poof, onPlayerShoot,
                          GrenadePrefabs, maxGrenades, ExtraGrenades, GrenadeChildPrefabs, maxChildGrenades,
                          ExtraChildGrenades, puffs, maxpuffs, extraPuff, ChildExplosions,
                          maxChildExpllosions, extraChildExplosions, GrenadePool, GrenadeChildPool, PuffPool,
                          ChildExplosionsPool, temp, Shoot, buttonup, ButtonDownWithDelay),
                         (), ())

  private:
    // One of the four pools, its copies under `container` (temp when empty).
    ObjectPool pool(const std::vector<tvx::Ref<tvx::Object>>& templates,
                    std::vector<tvx::Ref<tvx::Object>>& objects, tvx::Ref<tvx::Object> container = nullptr);
};

} // namespace Tolvex
