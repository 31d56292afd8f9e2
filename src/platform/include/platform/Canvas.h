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
//
// A screen canvas that keeps to the safe area lays its children out in the
// part of the screen the system leaves free (Screen::safeArea()), clear of
// the strips that edge-holding canvases (a banner) keep for themselves, while
// a rectangle marked UiRect::fullScreen still fills the whole screen (a
// background, a dimmer). Such a canvas may name the area its children need
// (contentMin to contentMax, canvas units about the layout's centre): the
// layout's centre then moves, and the scale shrinks, just enough for that area
// to lie in the free part. And where the screen's pixel density is known (a
// phone), `touchTarget` names the smallest thing a finger presses there, in
// canvas units: the scale grows until it measures kTouchMillimetres, as far as
// the content area still fits.
#include <boost/describe.hpp>
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Rect.h"

namespace tvx {

BOOST_DEFINE_ENUM_CLASS(CanvasRenderMode, ScreenSpaceOverlay, WorldSpace)
BOOST_DEFINE_ENUM_CLASS(CanvasEdge, None, Top, Bottom)

class Canvas : public Component {
  public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    // Canvases with a higher order draw above and take pointers first.
    int sortingOrder = 0;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    bool keepToSafeArea = false;
    // While this canvas is active, the band from that edge of the safe area to
    // the far side of its children is kept clear by canvases that keep to the
    // safe area. It lays out in the safe area itself.
    CanvasEdge holdsEdge = CanvasEdge::None;
    // The area the children need about the layout's centre; equal: none.
    glm::vec2 contentMin{0.0f, 0.0f};
    glm::vec2 contentMax{0.0f, 0.0f};
    // The smallest touch target beneath, in canvas units; 0: none.
    float touchTarget = 0.0f;

    // The least a touch target measures on a screen whose density is known.
    static constexpr float kTouchMillimetres = 9.0f;

    bool worldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }

    float scaleFactor() const;
    // The area children lay out in, in canvas units, origin bottom-left:
    // (0, 0, screen width / scale, screen height / scale); keeping to the safe
    // area, the widest rectangle inside it about the content's centre.
    Rect rect() const;
    // The whole screen in canvas units (what a fullScreen rectangle fills).
    Rect screenArea() const;
    // The part of the screen, in pixels from the bottom-left, that this
    // canvas's children may use: the screen, or the safe area less the edges
    // other canvases hold.
    Rect freeArea() const;
    // The band of the screen, in pixels, that this canvas holds (empty when it
    // holds no edge or is not shown).
    Rect heldBand() const;
    // Puts the canvas object where scaleFactor() says; queries call it.
    void applyLayout() const;

    void onEnable() override;
    void onDisable() override;

    BOOST_DESCRIBE_CLASS(Canvas, (Component),
                         (referenceResolution, matchWidthOrHeight, sortingOrder, renderMode, keepToSafeArea,
                          holdsEdge, contentMin, contentMax, touchTarget),
                         (), ())

  private:
    // Scale and layout rectangle (canvas units) together, as both come from one fit.
    struct Fit {
        float scale = 1.0f;
        Rect area;
    };
    Fit fit() const;
};

} // namespace tvx
