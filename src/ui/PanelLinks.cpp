/*
 * Pairs each panel entry with a model by object name, then links both ways: the entry's button to
 * the selection, the weapon's ammunition text to the entry's counter.
 */
#include "ui/PanelLinks.h"

#include "platform/Button.h"
#include "platform/Object.h"
#include "ui/ActiveWeapons.h"
#include "weapons/Ammo.h"
#include "weapons/PlayerWeapon.h"
#include "weapons/WeaponSelection.h"

namespace Tolvex {

void linkPanelToWeapons(ActiveWeapons& panel, WeaponSelection& sel) {
    for (const tvx::Ref<tvx::Object>& e : panel.Weapons) {
        tvx::Object* entry = e.get();
        if (!entry) continue;
        for (size_t i = 0; i < sel.models.size(); ++i) {
            tvx::Object* model = sel.models[i].get();
            if (!model || model->name() != entry->name()) continue;
            tvx::Button* button = entry->getComponent<tvx::Button>();
            // A button that already has an action keeps it, so a repeated call adds no second one.
            if (button && button->onClick.actions.empty()) {
                tvx::Ref<WeaponSelection> target(&sel);
                button->onClick.add([target, i] {
                    if (WeaponSelection* s = target.get()) s->Select(int(i));
                });
            }
            Ammo* counter = entry->getComponentInChildren<Ammo>(true);
            PlayerWeapon* weapon = model->getComponent<PlayerWeapon>();
            if (counter && weapon && weapon->enableAmmo && !weapon->AmmoText)
                weapon->AmmoText = &counter->object();
            // The first model of a matching name wins; later namesakes get no link from this
            // entry.
            break;
        }
    }
}

} // namespace Tolvex
