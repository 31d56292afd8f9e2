#pragma once
// The root of a user interface. It covers the whole screen and scales with it:
// the layout is made for `referenceResolution`, and on another screen every
// widget grows or shrinks by scaleFactor(), a blend (in log terms) of the width
// ratio and the height ratio set by `matchWidthOrHeight` (0 follows the width,
// 1 the height).
//
// Put a Canvas on a root object. It places that object at the screen's
// bottom-left corner with the scale factor as its scale, so the world position
// of any widget beneath it is its screen point in pixels.
//
// A WorldSpace canvas instead stays where its object is in the scene and is
// drawn through the main camera, over the scene and under the screen
// canvases of a higher order: labels that belong to places in the world
// (a number floating over a spot). Its own scale is left alone (scaleFactor()
// is 1); the rectangles directly beneath it are placed by their objects'
// transforms (their anchors and anchoredPosition are not applied), so code
// may move them freely, and what lies below them lays out inside them as
// usual. Its widgets take no pointers.
#include <boost/describe.hpp>
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Rect.h"

namespace tvx {

BOOST_DEFINE_ENUM_CLASS(CanvasRenderMode, ScreenSpaceOverlay, WorldSpace)

class Canvas : public Component {
  public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    // Canvases with a higher order draw above and take pointers first.
    int sortingOrder = 0;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;

    bool worldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }

    float scaleFactor() const;
    // The area children lay out in, in canvas units, origin bottom-left:
    // (0, 0, screen width / scale, screen height / scale).
    Rect rect() const;
    // Puts the canvas object where scaleFactor() says; queries call it.
    void applyLayout() const;

    void onEnable() override;

    BOOST_DESCRIBE_CLASS(Canvas, (Component),
                         (referenceResolution, matchWidthOrHeight, sortingOrder, renderMode), (), ())
};

} // namespace tvx
