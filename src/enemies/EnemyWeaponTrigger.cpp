/*
 * Decides anew each frame whether the trigger is held and tells the weapon so every time, not just
 * when the answer changes. A missing player or movement counts as released.
 */
#include "enemies/EnemyWeaponTrigger.h"

#include <glm/geometric.hpp>

#include "core/GameManager.h"
#include "enemies/AI_movement.h"
#include "weapons/PlayerWeapon.h"

namespace Tolvex {

void EnemyWeaponTrigger::onStart() {
    weapon_ = object().getComponent<PlayerWeapon>();
    move_ = object().getComponentInParent<AI_movement>();
}

void EnemyWeaponTrigger::onUpdate() {
    PlayerWeapon* weapon = weapon_.get();
    if (!weapon) return;
    const tvx::Object* player = GameManager::_player.get();
    const AI_movement* move = move_.get();
    const bool inReach = player && player->activeInScene() &&
                         glm::distance(object().position(), player->position()) < FireEnableDistance;
    if (inReach && move && move->_modes == activeMode)
        weapon->buttondown();
    else
        weapon->buttonup();
}

// Updates stop while the component is off, so a trigger held at that moment would stay held
// without this release.
void EnemyWeaponTrigger::onDisable() {
    if (PlayerWeapon* weapon = weapon_.get()) weapon->buttonup();
}

} // namespace Tolvex
