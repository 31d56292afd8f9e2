/*
 * Puts this weapon's sprite on its parent whenever the weapon is enabled; disabling it restores
 * nothing.
 */
#include "weapons/WeaponLook.h"

#include "platform/Object.h"
#include "platform/SpriteRenderer.h"

namespace Tolvex {

void WeaponLook::onEnable() {
    if (sprite.empty()) return;
    if (tvx::Object* mount = object().parent())
        if (auto* picture = mount->getComponent<tvx::SpriteRenderer>()) picture->sprite = sprite;
}

} // namespace Tolvex
