#pragma once
// The mouse pointer as the player's facing and the camera's look-ahead use it:
// unknown until the mouse has moved over the window or pressed, so a game that
// starts with the pointer nowhere does not lean the view into a corner.
#include <optional>

#include <glm/glm.hpp>

#include "platform/Input.h"
#include "platform/PointerEvent.h"

struct MousePointer {
    static std::optional<glm::vec2> screenPoint() {
        for (const tvx::PointerState& p : tvx::Input::pointers())
            if (p.id == tvx::PointerEvent::kMouse) return p.position;
        return std::nullopt;
    }
};
