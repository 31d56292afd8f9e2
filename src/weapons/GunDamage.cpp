#include "weapons/GunDamage.h"

#include <cstddef>

#include "core/GameManager.h"
#include "weapons/WeaponSelection.h"

namespace Tolvex {

namespace {

Damage priced(const DamageSource& source) {
    Damage d;
    d.source = source;
    const GameManager* gm = GameManager::_gameManager.get();
    const WeaponSelection* sel = gm ? gm->weaponSelection.get() : nullptr;
    if (!sel) {
        d.unpriced = "No Weapon Selection attached in GameManger.";
    } else if (sel->selectionIndex < 0 || size_t(sel->selectionIndex) >= gm->WeaponsDamage.size()) {
        d.unpriced = "no Damage for selected Weapon!";
    } else {
        d.amount = gm->WeaponsDamage[size_t(sel->selectionIndex)];
    }
    return d;
}

Damage missile(const DamageSource& source) {
    Damage d;
    d.amount = kMissileDamage;
    d.source = source;
    return d;
}

} // namespace

Damage gunShotDamage(const DamageSource& gun, const tvx::Object& shot) {
    if (shot.compareTag(kMissileTag)) return missile(gun);
    return priced(gun);
}

Damage gunShotDamageNow() {
    return priced({});
}

Damage missileDamageNow() {
    return missile({});
}

} // namespace Tolvex
