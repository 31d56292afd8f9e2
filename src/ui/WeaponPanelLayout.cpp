#include "ui/WeaponPanelLayout.h"

#include <vector>

#include "platform/Object.h"
#include "platform/UiRect.h"

void WeaponPanelLayout::onStart() {
    std::vector<tvx::UiRect*> shown;
    for (tvx::Object* child : object().children())
        if (child->activeSelf())
            if (tvx::UiRect* r = child->getComponent<tvx::UiRect>()) shown.push_back(r);
    float right = 0, widest = 0;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        tvx::UiRect* r = *it;
        r->anchorMin = r->anchorMax = {1.0f, 1.0f};
        r->pivot = {1.0f, 1.0f};
        r->anchoredPosition.x = -right;
        widest = right + r->sizeDelta.x;
        right += spacing;
    }
    if (tvx::UiRect* panel = getComponent<tvx::UiRect>(); panel && !shown.empty())
        panel->sizeDelta.x = widest;
}
