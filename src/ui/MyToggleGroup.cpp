/*
 * Keeps a running count of the toggles that are on, moved by one at each change notice, and locks
 * those that are off when a change brings the count to the limit. The listeners must be attached
 * before the starting states are counted, because switching off an excess toggle relies on its
 * notice.
 */
#include "ui/MyToggleGroup.h"

#include <algorithm>

void MyToggleGroup::onStart() {
    tvx::Ref<MyToggleGroup> self(this);
    for (const tvx::Ref<tvx::Toggle>& ref : toggles) {
        tvx::Toggle* t = ref.get();
        if (!t) continue;
        tvx::Ref<tvx::Toggle> who(t);
        t->onValueChanged.add([self, who](bool) {
            if (MyToggleGroup* g = self.get())
                if (tvx::Toggle* changed = who.get()) g->togglesChanged(changed);
        });
    }
    _countSelected = 0;
    for (const tvx::Ref<tvx::Toggle>& ref : toggles) {
        tvx::Toggle* t = ref.get();
        if (!t || !t->isOn()) continue;
        ++_countSelected;
        // With a limit of 2, a third toggle raises the count to 3 and its notice brings it back to
        // 2.
        if (_countSelected > maxSelected) {
            // Its change notice counts it back down.
            t->setIsOn(false);
            t->interactable = false;
        }
    }
    _countSelected = std::clamp(_countSelected, 0, std::max(0, maxSelected));
}

void MyToggleGroup::togglesChanged(tvx::Toggle* t) {
    _countSelected += t && t->isOn() ? 1 : -1;
    const bool atLimit = _countSelected == maxSelected;
    for (const tvx::Ref<tvx::Toggle>& ref : toggles)
        if (tvx::Toggle* each = ref.get()) each->interactable = atLimit ? each->isOn() : true;
}
