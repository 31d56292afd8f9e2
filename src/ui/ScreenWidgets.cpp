/*
 * Walks the scene depth first from each root and gathers the pressable rectangles, flipped into
 * top-left window pixels.
 */
#include "ui/ScreenWidgets.h"

#include "platform/Canvas.h"
#include "platform/Object.h"
#include "platform/Screen.h"
#include "platform/Selectable.h"
#include "platform/UiRect.h"

namespace {

bool takesPointers(const tvx::Object& o) {
    for (const auto& c : o.components())
        if (!c->destroyPending() && c->enabled() && (c->type().hooks & tvx::HookPointer)) return true;
    return false;
}

void collect(const tvx::Object& o, std::vector<ScreenWidget>& out) {
    // Returning here skips the whole subtree, while an active object that is no widget itself
    // still has its children searched.
    if (o.destroyPending() || !o.activeInScene()) return;
    if (takesPointers(o)) {
        const tvx::UiRect* r = o.getComponent<tvx::UiRect>();
        const tvx::Canvas* canvas = r ? r->canvas() : nullptr;
        if (canvas && !canvas->worldSpace() && canvas->enabled()) {
            const tvx::Selectable* s = o.getComponent<tvx::Selectable>();
            // Something without a Selectable has no flag to read and counts as interactable.
            out.push_back({o.path(), toWindowPixels(r->screenRect()), !s || s->interactable});
        }
    }
    for (const tvx::Object* child : o.children())
        collect(*child, out);
}

} // namespace

tvx::Rect toWindowPixels(const tvx::Rect& r) {
    // In a window 600 high, y 100 with height 50 becomes 600 - 100 - 50 = 450.
    return {r.x, float(tvx::Screen::height()) - r.y - r.height, r.width, r.height};
}

std::vector<ScreenWidget> screenWidgets(const tvx::Scene& scene) {
    std::vector<ScreenWidget> out;
    for (const tvx::Object* root : scene.roots())
        collect(*root, out);
    return out;
}
