/*
 * Steers an enemy by setting its body's velocity, through a state machine on _modes. Each physics
 * step refreshes the positions, the zone flag and the distance d, then runs the current mode's
 * step, which may choose another mode for the next one. Active and passive steps head for points
 * found by random search. The pursuit step only decides whether the pursuit goes on; its velocity
 * comes from EnemyEyes calling FollowPlayerPath. The game manager's lists are shared by the
 * enemies, and their sizes are what the caps are tested against.
 */
#include "enemies/AI_movement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/GameManager.h"
#include "enemies/EnemyEyes.h"
#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "player/PlayersPath.h"

namespace Tolvex {

namespace {

using ObjectList = std::vector<tvx::Ref<tvx::Object>>;

bool listed(const ObjectList& list, const tvx::Object* o) {
    return std::any_of(list.begin(), list.end(),
                       [o](const tvx::Ref<tvx::Object>& e) { return e.get() == o; });
}

// Adding only what is absent keeps one entry per enemy, so the list's size can be compared with a
// cap.
void enter(ObjectList& list, tvx::Object* o) {
    if (!listed(list, o)) list.push_back(o);
}

// Leaving a list the enemy is not on does nothing, so callers need not check first.
void leave(ObjectList& list, const tvx::Object* o) {
    std::erase_if(list, [o](const tvx::Ref<tvx::Object>& e) { return e.get() == o; });
}

glm::vec2 xy(glm::vec3 p) {
    return {p.x, p.y};
}

float now() {
    return float(tvx::Time::time());
}

// A search's budget is step time; a step of no length would never use it up.
float searchCost() {
    // With a step of 0 one miss costs 1e9 seconds, which ends the search at once.
    const float dt = tvx::Time::deltaTime();
    return dt > 0 ? dt : 1e9f;
}

} // namespace

void AI_movement::onCreate() {
    // This replaces whatever mode was set in the designer field.
    _modes = activeMode;
    coll = getComponent<tvx::Collider>();
    rb = getComponent<tvx::RigidBody>();
    // A minimum beyond the radius would leave no point to accept: with radius 50 and a minimum of
    // 60, the minimum becomes 40.
    if (DistRangeMin > radius) DistRangeMin = radius - 10;
    // Children wake after their parent, so the eyes may not count as active yet.
    eyes = object().getComponentInChildren<EnemyEyes>(true);
    // The first fly check waits the longest interval.
    if (flyOptions.canFly) r = now() + flyOptions.timeBetweenFly.y;
}

// Without a game manager the enemy joins no list and Player is not set here, and onFixedUpdate
// does nothing while Player is empty.
void AI_movement::onStart() {
    GameManager* gm = GameManager::_gameManager.get();
    if (!gm) {
        tvx::log::info("No Player");
        return;
    }
    enter(gm->Enemies, &object());
    enter(gm->enemiesPositions, &object());
    Player = gm->player;
    if (tvx::Object* p = Player.get()) path = p->getComponent<PlayersPath>();
}

glm::vec2 AI_movement::position() const {
    return xy(object().position());
}

glm::vec2 AI_movement::velocity() const {
    const tvx::RigidBody* body = rb.get();
    return body ? body->velocity() : glm::vec2(0.0f);
}

void AI_movement::setVelocity(glm::vec2 v) {
    if (tvx::RigidBody* body = rb.get()) body->setVelocity(v);
}

void AI_movement::onFixedUpdate() {
    tvx::Object* player = Player.get();
    if (!player) return;
    const glm::vec3 playerAt = player->position();
    const glm::vec3 ownAt = object().position();
    playerPos = xy(playerAt);
    enemyPos = xy(ownAt);

    // At exactly `radius` the zone keeps what it was.
    const float planar = glm::distance(playerPos, enemyPos);
    if (planar < radius)
        PlayerEnterTrigger = true;
    else if (planar > radius)
        PlayerEnterTrigger = false;
    // Unlike the zone test, d is measured in three dimensions, so a difference in depth counts.
    d = glm::distance(playerAt, ownAt);

    switch (_modes) {
    case pursuitMode:
        pursuitStep();
        break;
    case activeMode:
        // An enemy that is already listed and stays active skips the collider check and the stay
        // event below.
        if (!activeStep()) return;
        break;
    case passiveMode:
        passiveStep();
        break;
    case flyMode:
        FLy();
        break;
    default:
        break;
    }

    // FLy switches the collider off, so an enemy found in any other mode gets it back here.
    if (_modes != flyMode)
        if (tvx::Collider* c = coll.get(); c && !c->enabled()) c->setEnabled(true);

    // The signed components, as designed: moving left or down counts as staying.
    const glm::vec2 v = velocity();
    // One slow axis is enough: at (5, 0) the event fires too, because y is below 1.
    if (v.x < 1 || v.y < 1) enemyEvents.onEnemyStay.invoke();
}

void AI_movement::pursuitStep() {
    Flip();
    if (randomlyFollowPlayer && now() > timeBetweenRandomize) {
        timeBetweenRandomize = now() + kFollowRedraw;
        // Both parts run from 0 to 29, so the offset never points left or down.
        const int x = tvx::Random::range(0, kFollowSpread);
        const int y = tvx::Random::range(0, kFollowSpread);
        randomFollowVect = {float(x), float(y)};
    }
    GameManager* gm = GameManager::_gameManager.get();
    PlayersPath* trail = path.get();
    EnemyEyes* sight = eyes.get();
    // With no trail the step ends with the mode and the list place unchanged.
    if (!trail || trail->tir.empty()) {
        tvx::log::info("No players Path!");
        return;
    }
    const tvx::Object* oldest = trail->tir.front().get();
    const bool tooFar = oldest && glm::distance(xy(oldest->position()), enemyPos) > maxDistanceFromPlayer;
    if (tooFar) {
        if (gm) leave(gm->pursuitingEnemies, &object());
        _modes = passiveMode;
    } else if (gm && int(gm->pursuitingEnemies.size()) < gm->maxPersuitingEnemies && sight &&
               sight->seePlayer) {
        sight->seekPlayer = true;
        enter(gm->pursuitingEnemies, &object());
    } else {
        if (gm) leave(gm->pursuitingEnemies, &object());
        // With the flag cleared, activeStep cannot choose pursuit again until the eyes have a new
        // sighting.
        if (sight) sight->seePlayer = false;
        _modes = passiveMode;
    }
}

bool AI_movement::activeStep() {
    GameManager* gm = GameManager::_gameManager.get();
    const int activeCount = gm ? int(gm->activeEnemies.size()) : 0;
    const int activeCap = gm ? gm->maxActiveEnemies : 0;
    const EnemyEyes* sight = eyes.get();
    // Without a manager this compares 0 >= 0, so the enemy turns passive.
    if (d > maxDistanceFromPlayer || activeCount >= activeCap) {
        if (gm) leave(gm->activeEnemies, &object());
        _modes = passiveMode;
        // The check runs after the mode is set because a fly that is due must override it.
        flyCheck();
        return true;
    }
    if (!PlayerEnterTrigger && d < maxDistanceFromPlayer && sight && sight->seePlayer) {
        if (gm) leave(gm->activeEnemies, &object());
        _modes = pursuitMode;
        flyCheck();
        return true;
    }
    Flip();
    Move();
    // Listed and still active: the step ends here, without the fly check.
    if (gm && listed(gm->activeEnemies, &object())) return false;
    // Reached only while the enemy is not yet listed, so this fly check belongs to the step that
    // joins the list.
    if (gm) enter(gm->activeEnemies, &object());
    flyCheck();
    return true;
}

void AI_movement::passiveStep() {
    GameManager* gm = GameManager::_gameManager.get();
    // No manager counts as no room, which keeps the enemy passive.
    const bool room = gm && int(gm->activeEnemies.size()) < gm->maxActiveEnemies;
    if (PlayerEnterTrigger && d <= maxDistanceFromPlayer && room)
        _modes = activeMode;
    else
        StayAround();
}

bool AI_movement::flyCheck() {
    if (!flyOptions.canFly) return false;
    // Drawn on every check, so the random stream does not depend on the outcome.
    const float interval = tvx::Random::range(flyOptions.timeBetweenFly.x, flyOptions.timeBetweenFly.y);
    if (!(now() > r)) return false;
    // The timer is set again before the distance test, so a check that finds the player too near
    // still uses up a whole interval.
    r = now() + interval;
    // The fly aims at this recorded place, even if the player moves on.
    if (tvx::Object* player = Player.get()) tempPlayerPosition = player->position();
    if (!(d > flyOptions.minDistToFly)) return false;
    fly = false;
    // Each of these two flags lets FLy start its scaling routine once per fly.
    startScale = true;
    startUnScale = true;
    _modes = flyMode;
    return true;
}

void AI_movement::Flip() {
    tvx::Object* player = Player.get();
    tvx::SpriteRenderer* sprite = getComponent<tvx::SpriteRenderer>();
    if (!player || !sprite) return;
    const glm::vec3 toPlayer = player->position() - object().position();
    const float length = glm::length(toPlayer);
    // With both at the same place there is no direction, and the division below would give NaN.
    if (!(length > 0)) return;
    const float s = glm::dot(toPlayer / length, object().right());
    // s is the cosine of the angle between the right axis and the player: 1 straight right, 0
    // straight above. The limit is 0.3 rather than 0, so a player straight above still flips the
    // sprite; at exactly 0.3 it keeps its side.
    if (s < 0.3f)
        sprite->flipX = true;
    else if (s > 0.3f)
        sprite->flipX = false;
}

void AI_movement::Move() {
    const glm::vec2 v = velocity();
    if (v.x > 1 || v.y > 1) enemyEvents.onEnemyMoveInActiveMode.invoke();
    if (now() > timeBetweenChoosingnextPosition) {
        timeBetweenChoosingnextPosition = now() + activityValue;
        Speed = tvx::Random::range(SpeedMin, SpeedMax);
        FindRandomPoint();
    }
    // (0, 0, 0) stands for "no destination yet".
    if (RandomPointAroundPlayer == glm::vec3(0.0f)) FindRandomPoint();
    const glm::vec3 at = object().position();
    // At 10 units along an axis, with Speed 50 and a step of 0.02 s, the velocity is 10 x 50 x
    // 0.02 = 10 units per second; at 5 units it is half that.
    if (glm::distance(at, RandomPointAroundPlayer) > kArrived)
        setVelocity((xy(RandomPointAroundPlayer) - xy(at)) * Speed * tvx::Time::deltaTime());
    else
        setVelocity({0, 0});
}

// Tries random points round the player, all within this one call, until one passes or the budget
// timr runs out. What is left of timr carries over between calls and is shared with
// FindPassiveMovementPoint.
void AI_movement::FindRandomPoint() {
    auto& physics = tvx::PhysicsWorld::get();
    const uint32_t mask = uint32_t(avoidLayers);
    // Only "none overlap" and "exactly one hit" are asked, so one overlap slot
    // and two cast slots decide exactly as larger buffers would, with nothing
    // allocated per try.
    std::array<tvx::Ref<tvx::Collider>, 1> overlaps;
    std::array<tvx::RaycastHit, 2> hits;
    tvx::Object* player = Player.get();
    for (;;) {
        const glm::vec2 c = playerPos + tvx::Random::insideUnitCircle() * radius;
        const glm::vec2 playerNow = player ? xy(player->position()) : playerPos;
        const float fromPlayer = glm::distance(playerNow, c);
        // playerPos dates from the last physics step, so a player who has moved since can put c
        // outside the circle. The enemy then takes its own place as destination and stands.
        if (fromPlayer > radius) {
            RandomPointAroundPlayer = object().position();
            return;
        }
        if (fromPlayer > DistRangeMin && physics.overlapCircle(c, kActiveClearance, mask, overlaps) == 0 &&
            physics.linecastAll(c, enemyPos, mask, hits) == 1) {
            timr = 2;
            RandomPointAroundPlayer = {c.x, c.y, 0};
            return;
        }
        // The step length is the same for each try: a budget of 5 s at 0.02 s a miss allows about
        // 250 misses.
        timr -= searchCost();
        if (timr < 0) {
            // Giving up keeps the former destination and refills the budget for the next search.
            timr = 5;
            return;
        }
    }
}

void AI_movement::StayAround() {
    if (now() > timeBetweenChoosingNextPassivePosition) {
        timeBetweenChoosingNextPassivePosition = now() + passivityValue;
        FindPassiveMovementPoint();
    }
    if (RandomPointAround == glm::vec3(0.0f)) FindPassiveMovementPoint();
    const glm::vec3 at = object().position();
    if (glm::distance(at, RandomPointAround) <= kArrived) {
        setVelocity({0, 0});
        return;
    }
    // The point is still (0, 0, 0) when no search has succeeded yet; the enemy then stands instead
    // of heading for the world's origin.
    if (RandomPointAround != glm::vec3(0.0f))
        setVelocity((xy(RandomPointAround) - xy(at)) * passiveMovementSpeed * tvx::Time::deltaTime());
    else
        setVelocity({0, 0});
    const glm::vec2 v = velocity();
    if (v.x < 1 || v.y < 1) enemyEvents.onEnemyMoveInPassiveMode.invoke();
}

void AI_movement::FindPassiveMovementPoint() {
    auto& physics = tvx::PhysicsWorld::get();
    const uint32_t mask = uint32_t(avoidLayers);
    std::array<tvx::Ref<tvx::Collider>, 2> overlaps;
    // Nothing in the loop changes the flag, so it works as a guard: with the player in the close
    // zone no point is sought and the old one stays.
    while (!PlayerEnterTrigger) {
        const glm::vec2 c = enemyPos + tvx::Random::insideUnitCircle() * passiveRadius;
        if (physics.overlapCircle(c, kPassiveClearance, mask, overlaps) == 0) {
            timr = 10;
            RandomPointAround = {c.x, c.y, 0};
            return;
        }
        timr -= searchCost();
        if (timr < 0) {
            timr = 10;
            return;
        }
    }
}

void AI_movement::FollowPlayerPath() {
    const glm::vec2 v = velocity();
    if (v.x > 1 || v.y > 1) enemyEvents.onEnemyMoveInPursuitMode.invoke();
    // When the trail is empty or its oldest marker is gone, tempPath keeps the last place read.
    if (const PlayersPath* trail = path.get(); trail && !trail->tir.empty())
        if (const tvx::Object* oldest = trail->tir.front().get()) tempPath = xy(oldest->position());
    // The bare trail is followed only with followPlayer on and randomlyFollowPlayer off. Otherwise
    // the offset is added, which is (0, 0) until pursuitStep draws one.
    const glm::vec2 target = followPlayer && !randomlyFollowPlayer ? tempPath : tempPath + randomFollowVect;
    setVelocity((target - position()) * persuitSpeed * tvx::Time::deltaTime());
}

void AI_movement::FLy() {
    const glm::vec3 at = object().position();
    setVelocity((xy(tempPlayerPosition) - xy(at)) * flyOptions.flySpeed * tvx::Time::deltaTime());
    if (glm::distance(at, tempPlayerPosition) > flyOptions.minDistToFly) {
        if (tvx::Collider* c = coll.get()) c->setEnabled(false);
        if (startScale) {
            enemyEvents.onEnemyStartFly.invoke();
            startScale = false;
            startRoutine(ScaleObject(flyOptions.scaleDuration, flyOptions._targetScale));
        }
    } else if (startUnScale) {
        enemyEvents.onEnemyEndFly.invoke();
        // The growth must stop before the shrink starts, or both would set the scale in the same
        // frames.
        stopAllRoutines();
        startUnScale = false;
        startRoutine(UnScaleObject(flyOptions.scaleDuration, kNormalScale));
    }
    // ScaleObject raises fly when the growth has come close to its target, so this event follows a
    // finished growth and does not repeat on each step.
    if (fly) {
        enemyEvents.onEnemyMoveInFlyMode.invoke();
        fly = false;
    }
}

tvx::Routine AI_movement::ScaleObject(float scaleDuration, glm::vec3 targetScale) {
    // UnScaleObject takes this 1 back when the enemy lands; the two must stay paired or the order
    // drifts with each fly.
    if (auto* sprite = getComponent<tvx::SpriteRenderer>()) sprite->sortingOrder += 1;
    const glm::vec3 s0 = object().localScale();
    float t = 0;
    do {
        object().setLocalScale(s0 + (targetScale - s0) * std::clamp(t, 0.0f, 1.0f));
        co_await tvx::nextFrame();
        t += tvx::Time::deltaTime() / scaleDuration;
    } while (t < 1);
    // The loop ends before the full target is applied. Growing from 1 to 2 in 0.5 s with frames of
    // 0.125 s, the last scale set is 1.75, short of the 1.95 needed, and fly stays false; short
    // frames get past it.
    if (object().localScale().x > targetScale.x - 0.05f) fly = true;
}

tvx::Routine AI_movement::UnScaleObject(float scaleDuration, glm::vec3 targetScale) {
    doubleCheckTimer -= tvx::Time::deltaTime();
    const glm::vec3 s0 = object().localScale();
    float t = 0;
    do {
        object().setLocalScale(s0 + (targetScale - s0) * std::clamp(t, 0.0f, 1.0f));
        co_await tvx::nextFrame();
        t += tvx::Time::deltaTime() / scaleDuration;
    } while (t < 1);
    // A shrink that fell short (a large target scale in few frames) leaves the
    // enemy in fly mode, unless the safety timer has run out.
    if (!(object().localScale().x <= 1.1f || doubleCheckTimer <= 0)) co_return;
    fly = false;
    if (tvx::Collider* c = coll.get()) c->setEnabled(true);
    doubleCheckTimer = 2;
    if (auto* sprite = getComponent<tvx::SpriteRenderer>()) sprite->sortingOrder -= 1;
    // The shrink also stops just short of its target, so the remainder is removed here.
    object().setLocalScale(kNormalScale);
    _modes = activeMode;
    stopAllRoutines();
}

} // namespace Tolvex
