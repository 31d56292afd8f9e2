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
    // In reading order, as the number keys go: rows of `perRow` from the top,
    // each packed against the right edge, so a long loadout goes on in rows
    // below and the panel never reaches the score at the top centre.
    const int columns = perRow > 0 ? perRow : 1;
    const int count = int(shown.size());
    // A card scales about its pivot, its top right corner, so the packing
    // only needs the step between cards set with it.
    const bool compact = compactFrom > 0 && count >= compactFrom;
    const float scale = compact ? compactScale : 1.0f;
    const float step = compact ? compactSpacing : spacing;
    float widest = 0, deepest = 0;
    for (int i = 0; i < count; ++i) {
        tvx::UiRect* r = shown[size_t(i)];
        const int row = i / columns;
        const int inRow = std::min(columns, count - row * columns);
        r->anchorMin = r->anchorMax = {1.0f, 1.0f};
        r->pivot = {1.0f, 1.0f};
        const float right = float(inRow - 1 - i % columns) * step, down = float(row) * step;
        r->anchoredPosition = {-right, -down};
        if (compact) r->object().setLocalScale({scale, scale, 1.0f});
        widest = std::max(widest, right + r->sizeDelta.x * scale);
        deepest = std::max(deepest, down + r->sizeDelta.y * scale);
    }
    if (tvx::UiRect* panel = getComponent<tvx::UiRect>(); panel && !shown.empty())
        panel->sizeDelta = {widest, deepest};
}
