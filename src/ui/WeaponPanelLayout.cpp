#include "ui/WeaponPanelLayout.h"

#include <algorithm>
#include <vector>

#include "platform/Object.h"
#include "platform/UiRect.h"

void WeaponPanelLayout::onStart() {
    std::vector<tvx::UiRect*> shown;
    for (tvx::Object* child : object().children())
        if (child->activeSelf())
            if (tvx::UiRect* r = child->getComponent<tvx::UiRect>()) shown.push_back(r);
    // Right to left from the last entry; a long loadout goes on in rows
    // below, so the panel never reaches the score at the top centre.
    const int columns = perRow > 0 ? perRow : 1;
    float widest = 0, deepest = 0;
    int k = 0;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it, ++k) {
        tvx::UiRect* r = *it;
        r->anchorMin = r->anchorMax = {1.0f, 1.0f};
        r->pivot = {1.0f, 1.0f};
        const float right = float(k % columns) * spacing, down = float(k / columns) * spacing;
        r->anchoredPosition = {-right, -down};
        widest = std::max(widest, right + r->sizeDelta.x);
        deepest = std::max(deepest, down + r->sizeDelta.y);
    }
    if (tvx::UiRect* panel = getComponent<tvx::UiRect>(); panel && !shown.empty())
        panel->sizeDelta = {widest, deepest};
}
