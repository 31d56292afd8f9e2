#include "weapons/GunDamage.h"

#include <cstddef>
#include <utility>

#include "core/DamageReceiver.h"
#include "core/GameManager.h"
#include "weapons/WeaponSelection.h"

namespace Tolvex {

namespace {

Damage priced(DamageSource source) {
    Damage d;
    d.source = std::move(source);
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

Damage missile(DamageSource source) {
    Damage d;
    d.amount = kMissileDamage;
    d.source = std::move(source);
    return d;
}

} // namespace

Damage gunShotDamage(const tvx::Object& gun, const tvx::Object& shot) {
    if (shot.compareTag(kMissileTag)) return missile(damageSourceOf(gun));
    return priced(damageSourceOf(gun));
}

Damage gunShotDamageNow() {
    return priced({});
}

Damage missileDamageNow() {
    return missile({});
}

} // namespace Tolvex
