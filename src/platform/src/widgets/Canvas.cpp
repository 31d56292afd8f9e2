/*
 * Works out a canvas's scale and logical rectangle from the screen size, the safe area, the touch
 * size and the bands that other canvases hold at the top or bottom. fit() does the work, and
 * scaleFactor(), rect() and applyLayout() use its result. When content bounds are set, it fits
 * them into freeArea(), which subtracts the heldBand() of enabled edge holders. onEnable() and
 * onDisable() keep the shared list that this walks.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "input/InputSystem.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Screen.h"
#include "platform/UiRect.h"

namespace tvx {

namespace {

// The enabled canvases, so a canvas can find the edges others hold without
// walking the scene on every layout query.
std::vector<Ref<Canvas>>& shown() {
    static std::vector<Ref<Canvas>> list;
    return list;
}

// Each inset is clamped so that at least one pixel remains: at width 100, insets of 80 and 60
// become 80 and 19.
Rect safeRect() {
    const Insets in = Screen::safeArea();
    const float w = float(Screen::width()), h = float(Screen::height());
    const float left = std::clamp(float(in.left), 0.0f, w - 1.0f);
    const float bottom = std::clamp(float(in.bottom), 0.0f, h - 1.0f);
    const float right = std::clamp(float(in.right), 0.0f, w - 1.0f - left);
    const float top = std::clamp(float(in.top), 0.0f, h - 1.0f - bottom);
    return {left, bottom, w - left - right, h - bottom - top};
}

} // namespace

float Canvas::scaleFactor() const {
    return fit().scale;
}

Rect Canvas::rect() const {
    return fit().area;
}

Rect Canvas::screenArea() const {
    const float s = fit().scale;
    return {0.0f, 0.0f, float(Screen::width()) / s, float(Screen::height()) / s};
}

Rect Canvas::heldBand() const {
    if (holdsEdge == CanvasEdge::None || worldSpace() || !isActiveAndEnabled()) return {};
    const Rect safe = safeRect();
    // Starts inside out, so without a visible UiRect child hi <= lo holds and the band is empty.
    float lo = safe.y + safe.height, hi = safe.y;
    for (const Object* child : object().children()) {
        if (!child->activeInScene()) continue;
        const auto* r = child->getComponent<UiRect>();
        if (!r) continue;
        const Rect c = r->screenRect();
        lo = std::min(lo, c.y);
        hi = std::max(hi, c.y + c.height);
    }
    if (hi <= lo) return {};
    // The band reaches from the safe area's edge to the children's far side, so a gap beneath them
    // is held as well.
    if (holdsEdge == CanvasEdge::Bottom) return {safe.x, safe.y, safe.width, std::max(0.0f, hi - safe.y)};
    const float top = safe.y + safe.height;
    return {safe.x, lo, safe.width, std::max(0.0f, top - lo)};
}

Rect Canvas::freeArea() const {
    if (!keepToSafeArea && holdsEdge == CanvasEdge::None)
        return {0.0f, 0.0f, float(Screen::width()), float(Screen::height())};
    Rect free = safeRect();
    // An edge holder gets the whole safe area; depending on bands, which are measured from
    // children, could lead back to itself.
    if (holdsEdge != CanvasEdge::None) return free;
    float bottom = free.y, top = free.y + free.height;
    for (const Ref<Canvas>& ref : shown()) {
        const Canvas* other = ref.get();
        if (!other || other == this || other->holdsEdge == CanvasEdge::None) continue;
        const Rect band = other->heldBand();
        if (band.height <= 0.0f) continue;
        if (other->holdsEdge == CanvasEdge::Bottom)
            bottom = std::max(bottom, band.y + band.height);
        else
            top = std::min(top, band.y);
    }
    // A band that leaves no room at all is ignored rather than collapsing the layout.
    if (top - bottom >= 1.0f) {
        free.y = bottom;
        free.height = top - bottom;
    }
    return free;
}

Canvas::Fit Canvas::fit() const {
    const float w = float(Screen::width()), h = float(Screen::height());
    if (worldSpace()) return {1.0f, {0.0f, 0.0f, w, h}};
    float s = 1.0f;
    if (referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) {
        // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at match 0.5 give 1, where a
        // plain average gives 1.25.
        const float logW = std::log2(w / referenceResolution.x);
        const float logH = std::log2(h / referenceResolution.y);
        const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        s = std::exp2(logW + (logH - logW) * m);
    }
    if (!keepToSafeArea && holdsEdge == CanvasEdge::None) return {s, {0.0f, 0.0f, w / s, h / s}};

    const Rect safe = safeRect();
    // At 25.4 mm to the inch, this raises the scale until touchTarget units span
    // kTouchMillimetres.
    if (touchTarget > 0.0f && Screen::dpi() > 0.0f)
        s = std::max(s, kTouchMillimetres / 25.4f * Screen::dpi() / touchTarget);
    glm::vec2 centre = safe.center();
    const glm::vec2 need = contentMax - contentMin;
    if (need.x > 0.0f && need.y > 0.0f) {
        const Rect free = freeArea();
        // Comes after the touch minimum and may go below it: fitting the content wins.
        s = std::min({s, free.width / need.x, free.height / need.y});
        // Slide the content area into the free part, the least distance.
        for (int axis = 0; axis < 2; ++axis) {
            // Content bounds are offsets from the centre in canvas units, hence the factor s.
            const float lo = centre[axis] + contentMin[axis] * s, hi = centre[axis] + contentMax[axis] * s;
            const float freeLo = free.min()[axis], freeHi = free.max()[axis];
            if (lo < freeLo)
                centre[axis] += freeLo - lo;
            else if (hi > freeHi)
                centre[axis] -= hi - freeHi;
        }
    }
    // The widest rectangle about that centre inside the safe area: edge-anchored
    // children sit at the safe area's edges, centred ones about the content.
    const glm::vec2 half = glm::max(glm::min(centre - safe.min(), safe.max() - centre), glm::vec2(0.5f));
    // Dividing by s turns pixels into canvas units. With a safe width of 0 to 100 and the centre
    // at 40, half is 40 and the span is 0 to 80 pixels.
    return {s, {(centre.x - half.x) / s, (centre.y - half.y) / s, 2.0f * half.x / s, 2.0f * half.y / s}};
}

// A scene with widgets must hear the pointers from its first frame, even if
// nothing in it polls input.
void Canvas::onEnable() {
    input::system();
    auto& list = shown();
    // Drops references to destroyed canvases; the search below prevents a double entry.
    std::erase_if(list, [](const Ref<Canvas>& r) { return !r; });
    if (std::find(list.begin(), list.end(), Ref<Canvas>(this)) == list.end()) list.emplace_back(this);
}

void Canvas::onDisable() {
    auto& list = shown();
    std::erase_if(list, [this](const Ref<Canvas>& r) { return !r || r.get() == this; });
}

void Canvas::applyLayout() const {
    if (worldSpace()) return;
    Object& o = object();
    const float s = scaleFactor();
    glm::vec3 scale{s, s, 1.0f};
    if (const Object* p = o.parent()) {
        const glm::vec3 ps = p->lossyScale();
        // Cancels the parent's scale: with s at 3 under a parent of 2, the local scale is 1.5. A
        // zero parent scale cannot be divided out, so s stays.
        if (ps.x != 0.0f && ps.y != 0.0f) scale = {s / ps.x, s / ps.y, 1.0f};
    }
    // Written only when different, so an unchanged layout leaves the transform alone.
    if (o.localScale() != scale) o.setLocalScale(scale);
    if (o.position() != glm::vec3(0.0f)) o.setPosition(glm::vec3(0.0f));
}

} // namespace tvx
