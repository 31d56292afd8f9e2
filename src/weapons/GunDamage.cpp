/*
 * Builds the damage record for a shot, either from the gun that fires it or, for a shot that
 * carries none, from the weapon in hand at that moment. Where no amount can be found, the record
 * holds the reason instead, so callers get a result in every case.
 */
#include "weapons/GunDamage.h"

#include <cstddef>

#include "core/GameManager.h"
#include "weapons/MachineGun.h"
#include "weapons/WeaponSelection.h"

namespace Tolvex {

namespace {

constexpr const char* kNoSelection = "No Weapon Selection attached in GameManger.";
constexpr const char* kNoDamage = "no Damage for selected Weapon!";

Damage priced(const MachineGun* gun, const DamageSource& source) {
    Damage d;
    d.source = source;
    // Asks whether a damage is set, not how large it is: a gun set to 0 is still priced.
    if (gun && gun->damage)
        d.amount = *gun->damage;
    else
        d.unpriced = kNoDamage;
    return d;
}

Damage missile(const DamageSource& source) {
    Damage d;
    d.amount = kMissileDamage;
    d.source = source;
    return d;
}

// The gun of the weapon in hand, or null when the weapon in hand is no gun.
const MachineGun* gunInHand(const WeaponSelection& sel) {
    const int i = sel.selectionIndex;
    // With 3 models, indexes 0 to 2 pass, while -1 and 3 give null.
    if (i < 0 || size_t(i) >= sel.models.size()) return nullptr;
    const tvx::Object* model = sel.models[size_t(i)].get();
    return model ? model->getComponent<MachineGun>() : nullptr;
}

} // namespace

Damage gunShotDamage(const MachineGun& gun, const DamageSource& source, const tvx::Object& shot) {
    // The tag is tested first, so a missile ignores its gun's own damage.
    if (shot.compareTag(kMissileTag)) return missile(source);
    return priced(&gun, source);
}

Damage gunShotDamageNow() {
    const GameManager* gm = GameManager::_gameManager.get();
    const WeaponSelection* sel = gm ? gm->weaponSelection.get() : nullptr;
    if (!sel) {
        Damage d;
        d.unpriced = kNoSelection;
        return d;
    }
    return priced(gunInHand(*sel), {});
}

Damage missileDamageNow() {
    return missile({});
}

} // namespace Tolvex
