/*
 * Turns the eyes, then follows, then looks, in that order, while the player is outside the close
 * zone. AI_movement supplies the zone flag, reads seePlayer when it changes mode, and can set or
 * clear these flags itself.
 */
#include "enemies/EnemyEyes.h"

#include "core/GameManager.h"
#include "enemies/AI_movement.h"
#include "enemies/TurnToward.h"
#include "platform/PhysicsWorld.h"
#include "platform/Time.h"

namespace Tolvex {

void EnemyEyes::onStart() {
    Player = GameManager::_player;
    AIMove = object().getComponentInParent<AI_movement>();
}

void EnemyEyes::onFixedUpdate() {
    const tvx::Object* player = Player.get();
    if (!player) return;
    turnToward(object(), *player, rotSpeed);
    AI_movement* move = AIMove.get();
    const bool inZone = move && move->PlayerEnterTrigger;
    if (!inZone) {
        if (seekPlayer) followPlayer();
        const glm::vec3 at = object().position();
        const glm::vec3 up = object().up();
        hit = tvx::PhysicsWorld::get().raycast({at.x, at.y}, {up.x, up.y}, kSightRange, uint32_t(layers));
        const tvx::Object* seen = hit ? hit.object.get() : nullptr;
        if (seen && seen->compareTag(playerTag) && !(move && move->PlayerEnterTrigger)) {
            seePlayer = true;
            seekPlayer = true;
        }
    }
    if (move && move->PlayerEnterTrigger) {
        seePlayer = false;
        seekPlayer = false;
    }
}

void EnemyEyes::followPlayer() {
    // The timer starts at 0, so the first following step already runs it out and loads seekTimer;
    // following goes on only if the ray meets the player in that same step.
    timer -= tvx::Time::deltaTime();
    if (AI_movement* move = AIMove.get()) move->FollowPlayerPath();
    if (timer < 0) {
        seePlayer = false;
        seekPlayer = false;
        timer = seekTimer;
    }
}

} // namespace Tolvex
