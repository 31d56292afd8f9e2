/*
 * Turns key presses into presses on the panel's entry buttons each frame, then marks the entry
 * whose name matches the weapon in hand. onStart must have found the panel first, and the held
 * entry is looked up afresh instead of being stored between frames.
 */
#include "ui/WeaponKeys.h"

#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/UiRect.h"

void WeaponKeys::onStart() {
    panel = getComponent<ActiveWeapons>();
}

void WeaponKeys::pressEntry(int n) {
    const ActiveWeapons* p = panel.get();
    if (!p || n < 0 || size_t(n) >= p->activeWeapons.size()) return;
    if (tvx::Object* entry = p->activeWeapons[size_t(n)].get())
        if (tvx::Button* button = entry->getComponent<tvx::Button>()) button->press();
}

int WeaponKeys::heldEntry() const {
    const ActiveWeapons* p = panel.get();
    const WeaponSelection* sel = p ? p->sel.get() : nullptr;
    const tvx::Object* held = sel ? sel->shownModel() : nullptr;
    if (!held) return -1;
    for (size_t i = 0; i < p->activeWeapons.size(); ++i)
        if (const tvx::Object* e = p->activeWeapons[i].get(); e && e->name() == held->name()) return int(i);
    return -1;
}

void WeaponKeys::onUpdate() {
    const ActiveWeapons* p = panel.get();
    if (!p || p->activeWeapons.empty()) return;
    for (size_t i = 0; i < keys.size(); ++i)
        if (!keys[i].empty() && tvx::Input::getKeyDown(keys[i])) pressEntry(int(i));
    const int count = int(p->activeWeapons.size());
    // Read after the digit keys, so a step in the same frame starts from whatever they left in
    // hand.
    const int held = heldEntry();
    // Adding count - 1 keeps the remainder from going negative: with 3 entries, entry 0 steps back
    // to (0 + 2) % 3 = 2.
    if (!previousKey.empty() && tvx::Input::getKeyDown(previousKey))
        pressEntry(held < 0 ? 0 : (held + count - 1) % count);
    if (!nextKey.empty() && tvx::Input::getKeyDown(nextKey)) pressEntry(held < 0 ? 0 : (held + 1) % count);
    const int now = heldEntry();
    for (int i = 0; i < count; ++i)
        if (tvx::Object* e = p->activeWeapons[size_t(i)].get())
            if (tvx::Object* frame = e->findChild("Held"); frame && frame->activeSelf() != (i == now)) {
                // Reached only when the rim's state changes; without that test the lift would pile
                // up every frame.
                frame->setActive(i == now);
                if (tvx::UiRect* r = e->getComponent<tvx::UiRect>())
                    r->anchoredPosition.y += i == now ? heldLift : -heldLift;
            }
}
