/*
 * Applies the phone arrangement once, at creation: grid cells, then single places, then the canvas
 * figures. Both kinds of rectangle go through `place`, where a zero size or label size keeps what
 * was there.
 */
#include "ui/PhoneLayout.h"

#include "platform/Canvas.h"
#include "platform/Object.h"
#include "platform/Screen.h"
#include "platform/Text.h"

namespace {

void place(tvx::UiRect& r, glm::vec2 position, glm::vec2 size, int32_t labelSize, bool centred = true) {
    if (centred) r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = position;
    if (size.x > 0.0f) r.sizeDelta.x = size.x;
    if (size.y > 0.0f) r.sizeDelta.y = size.y;
    if (labelSize <= 0) return;
    tvx::Text* text = r.object().getComponent<tvx::Text>();
    // The rectangle's own text comes first; failing that, the last direct child named "Label"
    // decides.
    if (!text)
        for (tvx::Object* child : r.object().children())
            if (child->name() == "Label") text = child->getComponent<tvx::Text>();
    if (text) text->fontSize = labelSize;
}

} // namespace

void PhoneLayout::onCreate() {
    if (tvx::Screen::dpi() <= 0.0f) return;
    // The grid first: a place may then adjust one of its cells.
    const int rows = gridRows > 0 ? gridRows : 1;
    for (size_t i = 0; i < grid.size(); ++i)
        if (tvx::UiRect* r = grid[i].get()) {
            // With three rows, cell 4 is column 1, row 1. An empty slot still uses up its cell.
            const glm::vec2 cell{float(int(i) / rows), float(int(i) % rows)};
            place(*r, gridFirst + cell * gridStep, gridSize, gridLabelSize);
        }
    for (const PhonePlace& p : places) {
        tvx::UiRect* r = p.target.get();
        if (!r) continue;
        place(*r, p.position, p.size, p.labelSize, p.centred);
        // `shown` can only hide: true leaves an already inactive object inactive.
        if (!p.shown) r->object().setActive(false);
    }
    if (auto* canvas = object().getComponent<tvx::Canvas>()) {
        canvas->contentMin = contentMin;
        canvas->contentMax = contentMax;
        canvas->touchTarget = touchTarget;
    }
}
