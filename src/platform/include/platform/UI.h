#pragma once
// The user interface: canvases, rectangles and widgets, and the queries that
// tell which widget a pointer is on.
//
// Pointers go to widgets. A press goes to the topmost widget under it (the
// last drawn: later canvases by sortingOrder, then later in hierarchy order)
// that catches pointers (a Graphic with raycastTarget, or a Selectable); the
// components with pointer hooks on that object, or failing that on its nearest
// parent that has some, take onPointerDown. Drags and the release of that
// pointer go to the same object, wherever the pointer has moved.
#include <glm/glm.hpp>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/PointerEvent.h"
#include "platform/Selectable.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/UiRect.h"

namespace tvx {

struct Ui {
    // The topmost widget that catches pointers at this screen point, or null.
    static Object* raycast(glm::vec2 screenPoint);
    // The object holding pointer `pointerId`'s press, or null.
    static Object* pressedObject(int pointerId);
    // True while the pointer is pressed on a widget or hovers over one, so the
    // game can tell a tap on a button from a tap on the arena.
    static bool isPointerOverWidget(int pointerId = PointerEvent::kMouse);
};

} // namespace tvx
