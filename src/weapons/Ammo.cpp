#include "weapons/Ammo.h"

#include <charconv>

#include "platform/Object.h"

void Ammo::onStart() {
    ammoText = getComponent<tvx::Text>();
    ammo = startAmmo;
}

void Ammo::onUpdate() {
    tvx::Text* t = ammoText.get();
    if (!t) return;
    // Written only when it changes, and through a stack buffer: a counter that
    // updates every shot allocates nothing.
    char buf[16];
    const auto end = std::to_chars(buf, buf + sizeof buf, ammo).ptr;
    const std::string_view shown(buf, size_t(end - buf));
    if (t->text != shown) t->text.assign(shown);
}
