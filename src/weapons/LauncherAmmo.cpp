#include "weapons/LauncherAmmo.h"

#include <cmath>
#include <cstdio>

#include "platform/Object.h"
#include "platform/Time.h"

void LauncherAmmo::onStart() {
    ammoText = getComponent<tvx::Text>();
    ammo = startAmmo;
}

void LauncherAmmo::MinusLauncherAmmo() {
    ammo -= 10.0f * tvx::Time::deltaTime();
}

std::string LauncherAmmo::format(float amount) {
    char buf[48];
    // "%.0f" rounds halves to even as the display format does; a negative
    // amount that rounds to zero shows "0", not "-0".
    double v = double(amount);
    if (std::fabs(v) < 0.5) v = 0;
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

void LauncherAmmo::onUpdate() {
    tvx::Text* t = ammoText.get();
    if (!t) return;
    std::string shown = format(ammo);
    if (t->text != shown) t->text = std::move(shown);
}
