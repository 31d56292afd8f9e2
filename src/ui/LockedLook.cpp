/*
 * Remembers the graphics' alphas at the start, then rewrites them only when the widget's
 * interactable flag flips.
 */
#include "ui/LockedLook.h"

#include "platform/Object.h"

void LockedLook::onStart() {
    widget_ = getComponent<tvx::Selectable>();
    std::vector<tvx::Graphic*> all;
    object().getComponentsInChildren<tvx::Graphic>(all, true);
    for (tvx::Graphic* g : all) {
        graphics_.push_back(g);
        alphas_.push_back(g->color.a);
    }
}

void LockedLook::onUpdate() {
    const tvx::Selectable* w = widget_.get();
    const bool locked = w && !w->interactable;
    if (locked == locked_) return;
    locked_ = locked;
    // Scales the remembered alpha, not the current one, so repeated locking does not compound: 0.8
    // fades to 0.28 and returns to 0.8.
    for (size_t i = 0; i < graphics_.size(); ++i)
        if (tvx::Graphic* g = graphics_[i].get()) g->color.a = alphas_[i] * (locked ? lockedAlpha : 1.0f);
}
