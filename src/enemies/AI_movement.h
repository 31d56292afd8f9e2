#pragma once
// Moves one enemy, once per physics step, by one of four modes: it wanders
// near its own place while the player is far (passive), circles the player at
// random points while the player is close (active), follows the player's trail
// while it sees the player just outside its close zone (pursuit), and, when
// allowed, flies straight at where the player stood, growing while it flies
// (fly). It joins the game manager's enemy lists on its first frame and keeps
// the pursuing and active lists within the manager's caps.
//
// All movement is the rigid body's velocity: (target - position) x speed
// factor x step length, per axis, so an enemy slows as it nears its target.
// The body is an ordinary solver body; the component never moves the object.
#include <cstdint>

#include <boost/describe.hpp>
#include <glm/glm.hpp>

#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/RigidBody.h"
#include "platform/Routine.h"
#include "platform/SpriteRenderer.h"

class PlayersPath;

namespace Tolvex {

class EnemyEyes;

enum modes : int32_t { pursuitMode = 0, activeMode = 1, passiveMode = 2, flyMode = 3 };
BOOST_DESCRIBE_ENUM(modes, pursuitMode, activeMode, passiveMode, flyMode)

struct flyOpt {
    bool canFly = false;
    float flySpeed = 0;          // speed factor of the fly
    float minDistToFly = 0;      // a fly starts beyond it and ends within it of the recorded place
    glm::vec2 timeBetweenFly{0}; // seconds between fly checks: x shortest, y longest
    float scaleDuration = 0;     // seconds that growing and shrinking take
    glm::vec3 _targetScale{0};   // scale reached while flying
};
BOOST_DESCRIBE_STRUCT(flyOpt, (),
                      (canFly, flySpeed, minDistToFly, timeBetweenFly, scaleDuration, _targetScale))

class AI_movement : public tvx::Component {
  public:
    struct EnemyEvents {
        tvx::EventList onEnemyMoveInActiveMode;
        tvx::EventList onEnemyMoveInPassiveMode;
        tvx::EventList onEnemyMoveInPursuitMode;
        tvx::EventList onEnemyStay;
        tvx::EventList onEnemyMoveInFlyMode;
        tvx::EventList onEnemyStartFly;
        tvx::EventList onEnemyEndFly;
    };

    // The scale the shrink at the end of a fly returns to.
    static constexpr glm::vec3 kNormalScale{1, 1, 1};
    // Clear radius around an active destination, and around a passive one.
    static constexpr float kActiveClearance = 4.0f;
    static constexpr float kPassiveClearance = 2.0f;
    // Nearer than this to its destination the enemy stands.
    static constexpr float kArrived = 2.0f;
    // The random pursuit offset: each axis a whole number in [0, kFollowSpread), redrawn at most this often.
    static constexpr int kFollowSpread = 30;
    static constexpr float kFollowRedraw = 0.1f;

    // --- designer fields ---------------------------------------------------------
    float SpeedMax = 0; // speed factor of an active leg, drawn in [SpeedMin, SpeedMax]
    float SpeedMin = 0;
    float passiveMovementSpeed = 0;
    float persuitSpeed = 0;
    int avoidLayers = 0; // layer mask a destination keeps clear of
    float radius = 0;    // the close zone round the player; active destinations lie in it
    float passiveRadius = 0;
    float DistRangeMin = 0; // an active destination lies farther than this from the player
    float maxDistanceFromPlayer = 0;
    float activityValue = 0;  // seconds between active destinations
    float passivityValue = 0; // seconds between passive destinations
    bool followPlayer = false;
    bool randomlyFollowPlayer = false;
    flyOpt flyOptions;
    EnemyEvents enemyEvents;
    modes _modes = activeMode;
    bool PlayerEnterTrigger = false; // the player is in the close zone

    // --- run-time state -----------------------------------------------------------
    tvx::Ref<tvx::Object> Player;
    float Speed = 0;
    tvx::Ref<tvx::RigidBody> rb;
    float timeBetweenRandomize = 0;
    float timeBetweenChoosingnextPosition = 0;
    float timeBetweenChoosingNextPassivePosition = 0;
    glm::vec3 RandomPointAroundPlayer{0};
    glm::vec3 RandomPointAround{0};
    float r = 0; // game time of the next fly check
    bool fly = false;
    glm::vec3 tempPlayerPosition{0};
    float doubleCheckTimer = 2;
    glm::vec2 enemyPos{0}, playerPos{0};
    glm::vec2 randomFollowVect{0};
    tvx::Ref<PlayersPath> path;
    glm::vec2 tempPath{0};
    float timr = 5; // try budget of the destination searches, in seconds of step time
    tvx::Ref<tvx::Collider> coll;
    tvx::Ref<EnemyEyes> eyes;
    float d = 0;
    bool startScale = false, startUnScale = false;

    void onCreate() override;
    void onStart() override;
    void onFixedUpdate() override;

    // The pursuit's velocity toward the oldest trail marker; the eyes call it
    // every physics step while they seek the player.
    void FollowPlayerPath();

    // The destination searches (public for tests and tools).
    void FindRandomPoint();
    void FindPassiveMovementPoint();

    BOOST_DESCRIBE_CLASS(AI_movement, (tvx::Component),
                         (SpeedMax, SpeedMin, passiveMovementSpeed, persuitSpeed, avoidLayers, radius,
                          passiveRadius, DistRangeMin, maxDistanceFromPlayer, activityValue, passivityValue,
                          followPlayer, randomlyFollowPlayer, flyOptions, enemyEvents, _modes,
                          PlayerEnterTrigger, FollowPlayerPath),
                         (), ())

  private:
    void pursuitStep();
    // Returns false when the step ends here (a listed enemy that keeps moving actively).
    bool activeStep();
    void passiveStep();
    // True when it turned the enemy to fly mode.
    bool flyCheck();
    void Move();
    void StayAround();
    void FLy();
    void Flip();
    tvx::Routine ScaleObject(float scaleDuration, glm::vec3 targetScale);
    tvx::Routine UnScaleObject(float scaleDuration, glm::vec3 targetScale);
    void setVelocity(glm::vec2 v);
    glm::vec2 velocity() const;
    glm::vec2 position() const;
};

BOOST_DESCRIBE_STRUCT(AI_movement::EnemyEvents, (),
                      (onEnemyMoveInActiveMode, onEnemyMoveInPassiveMode, onEnemyMoveInPursuitMode,
                       onEnemyStay, onEnemyMoveInFlyMode, onEnemyStartFly, onEnemyEndFly))

} // namespace Tolvex
