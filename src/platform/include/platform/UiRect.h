#pragma once
// A user-interface rectangle, laid out inside its parent rectangle (the
// nearest ancestor with a UiRect, or the Canvas).
//
// The anchors are fractions of the parent rectangle: anchorMin and anchorMax
// pick a corner-to-corner region of it (equal anchors pick a point). The
// rectangle is that region grown by sizeDelta, so with equal anchors sizeDelta
// is simply the size. Its pivot (fractions of its own size) sits at
// anchoredPosition from the anchors' reference point (the point of the anchor
// region at the pivot's fractions). Local space has its origin at the pivot and
// y up, in canvas units; the canvas scale takes it to screen pixels.
//
// Laying out moves the object's local position; the rectangle re-applies the
// layout whenever one of the queries below asks, so reads are current even
// after fields changed this frame. Read a widget's place through position()
// rather than the object's transform to get that guarantee.
#include <array>

#include <boost/describe.hpp>
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Rect.h"

namespace tvx {

class Canvas;

class UiRect : public Component {
  public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    // Under a canvas that keeps to the safe area: lay out in the whole screen
    // instead (a background or a dimmer that must reach the edges), however
    // deep it lies.
    bool fullScreen = false;

    // The rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    glm::vec2 size() const { return rect().size(); }
    // Changes sizeDelta so that the rectangle gets this size.
    void setSize(glm::vec2 size);

    // World position of the pivot (its screen point under a canvas).
    glm::vec3 position() const;
    // Corners in world terms: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> worldCorners() const;
    // The screen area covered, in pixels (the bounds of the corners).
    Rect screenRect() const;

    // The screen point in this rectangle's local space. False when the
    // rectangle is squashed flat (a zero scale) and no point maps back.
    bool screenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const;
    bool containsScreenPoint(glm::vec2 screenPoint) const;

    // The canvas above, or null outside any canvas.
    Canvas* canvas() const;
    // Places the object (and the rectangles above it) from the anchors now.
    void applyLayout() const;

    BOOST_DESCRIBE_CLASS(UiRect, (Component),
                         (anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, fullScreen), (), ())

  private:
    // The parent's rectangle in the parent's local space, and the parent; null
    // parent means no layout container above (anchors then act on a point).
    const Object* container(Rect& parentRect) const;
};

} // namespace tvx
