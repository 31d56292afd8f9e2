#include "ui/ActiveWeapons.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "ui/PanelLinks.h"
#include "weapons/WeaponPanelLists.h"

namespace {

// The ammunition pickups' way to the panel: the first live one of the scene.
bool findPanel(Tolvex::WeaponPanelLists& out) {
    ActiveWeapons* panel = tvx::Engine::get().scene().findComponent<ActiveWeapons>();
    if (!panel) return false;
    out.Weapons = &panel->Weapons;
    out.activeWeapons = &panel->activeWeapons;
    return true;
}

// Active in the scene by its own flags and its parents'. The panel's children
// may not have been told yet while the panel itself wakes.
bool shownInScene(const tvx::Object& o) {
    for (const tvx::Object* p = &o; p; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

} // namespace

void ActiveWeapons::onCreate() {
    Tolvex::WeaponPanelLists::find = findPanel;
    activeWeapons.clear();
    for (const tvx::Ref<tvx::Object>& entry : Weapons) {
        tvx::Object* e = entry.get();
        if (!e) {
            tvx::log::info("Not all weapons set in ActiveWeapons!");
            break;
        }
        if (shownInScene(*e)) activeWeapons.push_back(entry);
    }
    tvx::Scene* scene = object().scene();
    sel = scene ? scene->findComponent<WeaponSelection>(true) : nullptr;
    if (activeWeapons.empty()) return;
    WeaponSelection* s = sel.get();
    if (!s) return;
    // The player wakes after the HUD, so its weapons are gathered and hidden here.
    s->collectModels();
    Tolvex::linkPanelToWeapons(*this, *s);
    const std::string& first = activeWeapons.front()->name();
    for (size_t i = 0; i < s->models.size(); ++i) {
        tvx::Object* model = s->models[i].get();
        if (!model || model->name() != first) continue;
        model->setActive(true);
        // Deliberately unlike a plain show: the index follows the weapon in hand,
        // so the damage is that weapon's and the entry of the scene's starting
        // index still switches.
        s->selectionIndex = int(i);
    }
}
