#pragma once
// The hub of a game scene. Its on-creation step runs before every other game
// component's: it publishes itself, the player and the control mode in static
// slots, shows or hides the touch controls and fills the scene's object pools.
// Afterwards it holds the shared enemy lists that the enemies keep up to date.
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe.hpp>
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/UiRect.h"

// Held by handle only: the ground floor names the level and the weapons without
// pulling their headers into every file that reaches the manager.
class WeaponSelection;

namespace Tolvex {

class LevelGeneration;

// A named pool. Pools are addressed by their index in GameManager::objectPooling.
struct Pool {
    std::string poolName;                             // designers' label
    std::vector<tvx::Ref<tvx::Object>> objectsToPool; // templates; each copy picks one at random
    int maxPooledObject = 0;                          // copies made at start
    bool expandPool = false;                          // grow by one when every copy is in use
    tvx::Ref<tvx::Object> parent;                     // parent of the copies; PoolParent when empty
    std::vector<tvx::Ref<tvx::Object>> objectsPool;   // the copies, in creation order
};
BOOST_DESCRIBE_STRUCT(Pool, (), (poolName, objectsToPool, maxPooledObject, expandPool, parent, objectsPool))

// The same shape, as the homing rocket keeps its private pools.
struct pooling {
    std::vector<tvx::Ref<tvx::Object>> objects;
    int maxObjects = 0;
    bool extraObjects = false;
    std::vector<tvx::Ref<tvx::Object>> ObjectsPool;
};
BOOST_DESCRIBE_STRUCT(pooling, (), (objects, maxObjects, extraObjects, ObjectsPool))

// Which touch control fires.
enum M_ShootTrigger : int32_t { Joystick = 0, Button = 1 };
BOOST_DESCRIBE_ENUM(M_ShootTrigger, Joystick, Button)

// How the player fires.
struct ShootButtons {
    std::string key; // key name that fires without touch controls
    M_ShootTrigger shootTrigger = Joystick;
    tvx::Ref<tvx::UiRect> FireJoysticksRectTransform; // the fire stick's knob
    tvx::Ref<tvx::Object> shootButton;                // the fire button (carries ShootButton)
};
BOOST_DESCRIBE_STRUCT(ShootButtons, (), (key, shootTrigger, FireJoysticksRectTransform, shootButton))

class GameManager : public tvx::Component {
  public:
    // --- static slots (one per process; each new scene's manager overwrites them)
    static inline bool Mobile = false;
    static inline tvx::Ref<tvx::Object> _player;
    static inline tvx::Ref<tvx::UiRect> fRt;          // the fire stick's knob; follows the aiming stick
    static inline tvx::Ref<GameManager> _gameManager; // empty when no live manager exists
    // Whether the player plays by touch: on a phone, or with the touch controls
    // chosen (a level's manager knows; outside a level, the stored setting says).
    static bool touchMode();

    // --- designer fields -------------------------------------------------------
    glm::vec3 pooledObjectTempPosition{0, 0, 0}; // where GetObjectFromPool places its object
    bool mobile = false;
    tvx::Ref<tvx::Object> mainCamera;
    tvx::Ref<tvx::Object> textCanvas;
    ShootButtons shootOptions;
    tvx::Ref<tvx::Object> joystics;
    tvx::Ref<tvx::Object> player;
    tvx::Ref<LevelGeneration> levelGeneration;
    tvx::Ref<WeaponSelection> weaponSelection; // its selectionIndex names the weapon in use
    int maxPersuitingEnemies = 0;
    int maxActiveEnemies = 0;
    std::vector<Pool> objectPooling;
    tvx::Ref<tvx::Object> PoolParent; // "Object Pooling", made at start
    std::vector<tvx::Ref<tvx::Object>> Enemies;
    std::vector<tvx::Ref<tvx::Object>> enemiesPositions;
    std::vector<tvx::Ref<tvx::Object>> pursuitingEnemies;
    std::vector<tvx::Ref<tvx::Object>> activeEnemies;
    tvx::Ref<tvx::Object> SplashesAndBlows; // "Splashes And Blows", made at start

    void onCreate() override;
    void onDestroy() override;

    // The pool operations on lists the caller keeps (core/ObjectPool.h), with
    // this manager's PoolParent as the parent when none is given.
    // Makes maxPooledObjects inactive copies (each has been on once) and appends them.
    void ObjectPooling(int maxPooledObjects, tvx::Ref<tvx::Object> parentObject,
                       const std::vector<tvx::Ref<tvx::Object>>& ObjectsToPool,
                       std::vector<tvx::Ref<tvx::Object>>& ObjectPool);
    // The first copy not active in the scene, or a new one when the pool may grow.
    tvx::Object* GetPooledObject(bool extraPooledObjects, tvx::Ref<tvx::Object> parentObject,
                                 const std::vector<tvx::Ref<tvx::Object>>& ObjectsToPool,
                                 std::vector<tvx::Ref<tvx::Object>>& ObjectPool);
    // Takes an object from pool `index`, puts it at pooledObjectTempPosition and switches it on.
    void GetObjectFromPool(int index);

    BOOST_DESCRIBE_CLASS(GameManager, (tvx::Component),
                         (pooledObjectTempPosition, mobile, mainCamera, textCanvas, shootOptions, joystics,
                          player, levelGeneration, weaponSelection, maxPersuitingEnemies, maxActiveEnemies,
                          objectPooling, PoolParent, Enemies, enemiesPositions, pursuitingEnemies,
                          activeEnemies, SplashesAndBlows, GetObjectFromPool),
                         (), ())

    // An empty container for a private pool, under the current manager's
    // PoolParent (at the scene root when there is no manager).
    static tvx::Object* makePoolContainer(std::string name);
};

} // namespace Tolvex
