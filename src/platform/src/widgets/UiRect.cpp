/*
 * Works out a rectangle from its anchors, pivot and size, and moves its object to match. Layout is
 * done on demand: rect() asks the container for its rectangle first, so one call settles the chain
 * of rectangles above before this one. Queries about position, corners or hits therefore run the
 * layout before reading the transform.
 */
#include "platform/UiRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/Object.h"

namespace tvx {

// Finds the nearest ancestor with a UiRect or Canvas and gives its rectangle in that ancestor's
// own space; null when there is none.
const Object* UiRect::container(Rect& parentRect) const {
    for (const Object* p = object().parent(); p; p = p->parent()) {
        if (const auto* r = p->getComponent<UiRect>()) {
            parentRect = r->rect();
            // Deeper down, the whole screen in the parent's terms (UI rectangles
            // only move, so the canvas's units carry over).
            if (const Canvas* c = fullScreen ? r->canvas() : nullptr; c && !c->worldSpace()) {
                const Rect screen = c->screenArea();
                // Needs the rect() call above, which has already moved p. With a screen starting
                // at x = -960 and p at x = 100 in the canvas, the result starts at x = -1060.
                const glm::vec3 at = c->object().inverseTransformPoint(p->position());
                parentRect = {screen.x - at.x, screen.y - at.y, screen.width, screen.height};
            }
            return p;
        }
        if (const auto* c = p->getComponent<Canvas>()) {
            c->applyLayout();
            parentRect = fullScreen && p == object().parent() ? c->screenArea() : c->rect();
            return p;
        }
    }
    return nullptr;
}

Rect UiRect::rect() const {
    Object& o = object();
    // The canvas's own rectangle is the screen; its anchors have nothing to say.
    if (const auto* c = o.getComponent<Canvas>()) {
        c->applyLayout();
        return c->rect();
    }
    Rect parentRect;
    const Object* cont = container(parentRect);
    if (cont && cont == o.parent()) {
        // Directly under a world-space canvas the anchors are ignored and the object's own
        // position is left as it is.
        const auto* world = cont->getComponent<Canvas>();
        if (world && world->worldSpace())
            return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
    }
    glm::vec2 aMin{0.0f}, aMax{0.0f};
    if (cont) {
        aMin = parentRect.min() + parentRect.size() * anchorMin;
        aMax = parentRect.min() + parentRect.size() * anchorMax;
    }
    // With a parent from x = -100, 200 wide, anchors 0 and 1 and a sizeDelta of -20, the width is
    // 200 - 20 = 180; a pivot of 0.5 lands at x = 0, so the result runs from -90 to 90.
    const glm::vec2 size = aMax - aMin + sizeDelta;
    const glm::vec2 pivotAt = aMin + (aMax - aMin) * pivot + anchoredPosition;

    glm::vec3 local = o.localPosition();
    if (cont && cont != o.parent()) {
        // Plain objects between us and the container: go through world space.
        const glm::vec3 world = cont->transformPoint({pivotAt, 0.0f});
        const glm::vec3 inParent = o.parent()->inverseTransformPoint(world);
        local = {inParent.x, inParent.y, local.z};
    } else {
        local = {pivotAt, local.z};
    }
    // Only x and y come from the layout; z is kept, and an unchanged position is not written
    // again.
    if (local != o.localPosition()) o.setLocalPosition(local);
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void UiRect::setSize(glm::vec2 size) {
    // sizeDelta is relative to the anchors' span, so only the difference is added: from 180 wide
    // with a sizeDelta of -20, asking for 100 gives -100.
    sizeDelta += size - rect().size();
}

void UiRect::applyLayout() const {
    (void)rect();
}

glm::vec3 UiRect::position() const {
    applyLayout();
    return object().position();
}

std::array<glm::vec3, 4> UiRect::worldCorners() const {
    const Rect r = rect();
    const Object& o = object();
    return {o.transformPoint({r.x, r.y, 0.0f}), o.transformPoint({r.x, r.y + r.height, 0.0f}),
            o.transformPoint({r.x + r.width, r.y + r.height, 0.0f}),
            o.transformPoint({r.x + r.width, r.y, 0.0f})};
}

Rect UiRect::screenRect() const {
    const auto c = worldCorners();
    // The smallest upright box around the four corners, so a turned rectangle reports more than
    // its own area.
    glm::vec2 lo = c[0], hi = c[0];
    for (const auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UiRect::screenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const {
    applyLayout();
    // A screen point is a ray along z; where it meets the rectangle's plane is
    // the 2x2 solve of the transform's x and y rows for local (u, v, 0).
    const glm::mat4 m = object().localToWorld();
    // glm indexes by column first: a and b form the x row, c and d the y row.
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    // A zero scale or an edge-on rectangle has no inverse; localPoint is then left unset.
    if (std::abs(det) < 1e-12f) return false;
    const glm::vec2 q = screenPoint - glm::vec2(m[3][0], m[3][1]);
    localPoint = {(d * q.x - b * q.y) / det, (a * q.y - c * q.x) / det};
    return true;
}

bool UiRect::containsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local;
    return screenPointToLocalPoint(screenPoint, local) && rect().contains(local);
}

Canvas* UiRect::canvas() const {
    for (const Object* o = &object(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

} // namespace tvx
