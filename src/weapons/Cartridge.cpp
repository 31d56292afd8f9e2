/*
 * Creation picks the weapon and its amount; the player's touch only delivers them. The index i
 * carries the outcome between the two: -1 means no panel was found and nothing more is logged,
 * while an index without a chosen weapon logs at pickup.
 */
#include "weapons/Cartridge.h"

#include "platform/Collider.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "weapons/WeaponPanelLists.h"

void Cartridge::onCreate() {
    spriteRend = getComponent<tvx::SpriteRenderer>();
    Tolvex::WeaponPanelLists panel;
    const bool found = Tolvex::WeaponPanelLists::find && Tolvex::WeaponPanelLists::find(panel) &&
                       panel.Weapons && panel.activeWeapons;
    if (!found) tvx::log::info(kNoPanel);
    // Asked for before the early return, so a pickup without a panel still expires.
    tvx::destroy(&object(), destroyTime);
    if (!found) {
        i = -1; // gives nothing
        return;
    }
    const auto& active = *panel.activeWeapons;
    const auto& weapons = *panel.Weapons;
    i = tvx::Random::range(0, int(active.size()));
    // With no active weapon every i fails this test, so chosen stays empty.
    if (i < 0 || i >= int(active.size())) {
        if (!weapons.empty()) tvx::log::info(kOutOfRange);
        return;
    }
    chosen = active[size_t(i)];
    // Amounts follow the full panel's order, not the active list's: if the chosen button is
    // weapons[4], the amount is ammoToAdd[4].
    for (size_t j = 0; j < weapons.size(); ++j) {
        if (weapons[j] != chosen) continue;
        onAddAmmo.invoke();
        // An amount list shorter than the panel gives nothing for the missing entries.
        ammo = j < ammoToAdd.size() ? ammoToAdd[j] : 0;
        break;
    }
}

void Cartridge::onStart() {
    if (enableFlash) startRoutine(flash());
}

tvx::Routine Cartridge::flash() {
    co_await tvx::seconds(3.0f);
    // Two blinks of framesToFlash frames each: hidden, then shown mirrored
    // back to its plain facing.
    tvx::SpriteRenderer* s = spriteRend.get();
    if (s) s->visible = false;
    co_await tvx::frames(framesToFlash);
    if ((s = spriteRend.get())) {
        s->visible = true;
        s->flipX = false;
    }
    co_await tvx::frames(framesToFlash);
}

void Cartridge::onTrigger(tvx::Collider& other) {
    if (collected_ || !other.object().compareTag(playerTag)) return;
    // Set at once, so a second touch before the object is gone cannot add the ammunition twice.
    collected_ = true;
    if (tvx::Object* weapon = chosen.get())
        weapon->broadcast("addAmmo", tvx::Value(int(ammo)));
    else if (i >= 0)
        tvx::log::info(kOutOfRange);
    tvx::destroy(&object());
}
