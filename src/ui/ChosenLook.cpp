/*
 * Gathers a card's graphics and their original colours once, then follows the toggle each frame,
 * rewriting colours only when its state changes.
 */
#include "ui/ChosenLook.h"

#include <algorithm>

#include "platform/Object.h"

void ChosenLook::onStart() {
    toggle_ = getComponent<tvx::Toggle>();
    std::vector<tvx::Graphic*> all;
    object().getComponentsInChildren<tvx::Graphic>(all, true);
    for (tvx::Graphic* g : all) {
        // The card's own hit area and its plates keep their colours.
        if (&g->object() == &object()) continue;
        if (std::find(keep.begin(), keep.end(), g->object().name()) != keep.end()) continue;
        graphics_.push_back(g);
        // Pushed together with graphics_, because show() pairs the two lists by index.
        colours_.emplace_back(g->color);
    }
    onUpdate();
}

void ChosenLook::onUpdate() {
    const tvx::Toggle* t = toggle_.get();
    // A card without a Toggle counts as chosen.
    show(!t || t->isOn());
}

void ChosenLook::show(bool chosen) {
    if (int(chosen) == shown_) return;
    shown_ = int(chosen);
    for (size_t i = 0; i < graphics_.size(); ++i)
        if (tvx::Graphic* g = graphics_[i].get()) {
            // Scaled from the stored colour, so repeated dimming never compounds: 0.8 becomes 0.6,
            // then 0.8 again.
            const glm::vec3 c = colours_[i] * (chosen ? 1.0f : dimShare);
            g->color.r = c.r;
            g->color.g = c.g;
            g->color.b = c.b;
        }
}
