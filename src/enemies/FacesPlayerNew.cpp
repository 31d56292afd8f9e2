/*
 * Each physics step casts a ray along the mount's up axis, sets the weapons by what it strikes and
 * then turns the mount, so the ray sees the heading the previous step left. The weapons are
 * switched off at creation and wait for the first winning roll.
 */
#include "enemies/FacesPlayerNew.h"

#include "core/GameManager.h"
#include "enemies/AI_movement.h"
#include "enemies/TurnToward.h"
#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace Tolvex {

void FacesPlayerNew::onCreate() {
    player = GameManager::_player;
    if (!player) tvx::log::info("No Player");
    AIMove = object().getComponentInParent<AI_movement>();
    for (const auto& w : weapons)
        if (tvx::Object* o = w.get()) o->setActive(false);
}

void FacesPlayerNew::onFixedUpdate() {
    const AI_movement* move = AIMove.get();
    PlayerEnterTrigger = move && move->PlayerEnterTrigger;
    const glm::vec3 at = object().position();
    const glm::vec3 up = object().up();
    hit = tvx::PhysicsWorld::get().raycast({at.x, at.y}, {up.x, up.y}, kAimRange, uint32_t(layers));
    if (!PlayerEnterTrigger) return;

    // The countdown runs through the whole stay in the zone, even while the player is hidden, so a
    // player who comes out of cover after the window has passed meets a new roll at once.
    rTimr -= tvx::Time::deltaTime();
    const tvx::Object* struck = hit ? hit.object.get() : nullptr;
    if (struck && struck->compareTag(playerTag)) {
        if (rTimr <= 0) {
            ShootPercentage = tvx::Random::range(0.0f, 100.0f);
            rTimr = kRollWindow;
        }
        // With shootChance 50, a roll of 30 switches the weapons on and a roll of 70 switches them
        // off. At a chance of 0 they stay off, since no roll is below 0.
        switchWeapons(shootChance > ShootPercentage);
    } else {
        switchWeapons(false);
    }
    Turn();
}

// Switching on stops at the first missing entry; switching off skips it.
void FacesPlayerNew::switchWeapons(bool on) {
    for (const auto& w : weapons) {
        tvx::Object* o = w.get();
        if (!o) {
            if (!on) continue;
            tvx::log::info("Not all Enemy weapons has been set");
            return;
        }
        o->setActive(on);
    }
}

void FacesPlayerNew::Turn() {
    if (const tvx::Object* p = player.get()) turnToward(object(), *p, rotSpeed);
}

} // namespace Tolvex
