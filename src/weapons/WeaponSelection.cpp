/*
 * Keeps one weapon model active at a time. Select first makes sure the children are collected,
 * then moves the index, switches the models and tells the listeners.
 */
#include "weapons/WeaponSelection.h"

void WeaponSelection::collectModels() {
    if (collected_) return;
    collected_ = true;
    models.clear();
    for (tvx::Object* child : object().children()) {
        models.emplace_back(child);
        child->setActive(false);
    }
}

void WeaponSelection::Select(int index) {
    collectModels();
    if (index == selectionIndex || index < 0 || size_t(index) >= models.size()) return;
    if (selectionIndex >= 0 && size_t(selectionIndex) < models.size())
        if (tvx::Object* old = models[size_t(selectionIndex)].get()) old->setActive(false);
    selectionIndex = index;
    if (tvx::Object* now = models[size_t(index)].get()) now->setActive(true);
    // Also hides models that other code switched on, not just the previous one.
    for (size_t i = 0; i < models.size(); ++i)
        if (tvx::Object* other = models[i].get(); other && int(i) != index) other->setActive(false);
    // Comes last, so listeners already see the new index and model.
    onSelectWeapon.invoke();
}

// Goes by what is active, not by selectionIndex.
tvx::Object* WeaponSelection::shownModel() const {
    for (const tvx::Ref<tvx::Object>& m : models)
        if (tvx::Object* o = m.get(); o && o->activeSelf()) return o;
    return nullptr;
}
