/*
 * Finds the entry's counter, icon and count text at the start, then recolours them only when the
 * weapon turns empty or is refilled.
 */
#include "ui/EmptyWeaponLook.h"

#include "platform/Object.h"

void EmptyWeaponLook::onStart() {
    if (tvx::Object* a = object().findChild("Ammo")) {
        counter = a->getComponent<Ammo>();
        count = a->getComponent<tvx::Text>();
    }
    if (tvx::Object* i = object().findChild("Icon")) icon = i->getComponent<tvx::Image>();
    // Resting colours are taken before show() first changes them; a refill restores these.
    if (const tvx::Image* i = icon.get()) iconColor = i->color;
    if (const tvx::Text* t = count.get()) countColor = t->color;
}

void EmptyWeaponLook::onUpdate() {
    const Ammo* a = counter.get();
    // Without a counter the look never changes.
    if (!a) return;
    // Empty as the counter reads: a stream's last fraction of fuel shows "0".
    const bool now = a->continuous ? a->ammo < 0.5f : a->shots() <= 0;
    if (now != empty) show(now);
}

void EmptyWeaponLook::show(bool isEmpty) {
    empty = isEmpty;
    if (tvx::Image* i = icon.get()) i->color = isEmpty ? iconColor * dimColor : iconColor;
    if (tvx::Text* t = count.get()) t->color = isEmpty ? emptyColor : countColor;
}
