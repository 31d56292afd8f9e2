#pragma once
// One pointer press, drag or release, as the user interface hands it to the
// pointer hooks of components (Component::onPointerDown and friends).
#include <glm/glm.hpp>

#include "platform/Handle.h"

namespace tvx {

class Object;

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    // Pointer 0 is the mouse; fingers are 1 and up, each its own pointer, so
    // two fingers can hold two widgets at once.
    static constexpr int kMouse = 0;

    int pointerId = kMouse;
    // Screen point in pixels, origin bottom-left (see platform/Screen.h).
    glm::vec2 position{0.0f};
    // Movement since this pointer's previous event.
    glm::vec2 delta{0.0f};
    // Where the press began.
    glm::vec2 pressPosition{0.0f};
    // The object that took the press: drag and release always go back to it.
    Ref<Object> pressed;
    // The topmost widget under the pointer at this event, if any.
    Ref<Object> hovered;
};

} // namespace tvx
