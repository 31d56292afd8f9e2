#include "weapons/Ammo.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/Object.h"
#include "platform/Time.h"

void Ammo::onStart() {
    ammoText = getComponent<tvx::Text>();
    ammo = startAmmo;
}

void Ammo::MinusLauncherAmmo() {
    ammo -= 10.0f * tvx::Time::deltaTime();
}

int32_t Ammo::shots() const {
    // A count past what 32 bits hold reads as the nearest end rather than wrapping.
    if (std::isnan(ammo)) return 0;
    if (ammo <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    if (ammo >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    return int32_t(ammo);
}

std::string Ammo::format(float amount) {
    char buf[48];
    // "%.0f" rounds halves to even as the display format does; a negative
    // amount that rounds to zero shows "0", not "-0".
    double v = double(amount);
    if (std::fabs(v) < 0.5) v = 0;
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

void Ammo::onUpdate() {
    tvx::Text* t = ammoText.get();
    if (!t) return;
    if (continuous) {
        std::string shown = format(ammo);
        if (t->text != shown) t->text = std::move(shown);
        return;
    }
    // Written only when it changes, and through a stack buffer: a counter that
    // updates every shot allocates nothing.
    char buf[16];
    const auto end = std::to_chars(buf, buf + sizeof buf, shots()).ptr;
    const std::string_view shown(buf, size_t(end - buf));
    if (t->text != shown) t->text.assign(shown);
}
