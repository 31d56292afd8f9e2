/*
 * Switches both objects on at every update; an unset reference is skipped.
 */
#include "ui/activeWeapon.h"

void activeWeapon::onUpdate() {
    if (tvx::Object* a = weapone1.get()) a->setActive(true);
    if (tvx::Object* b = weapon2.get()) b->setActive(true);
}
