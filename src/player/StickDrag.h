#pragma once
// The arithmetic shared by both on-screen sticks: where a touch inside the
// background puts the stick, and where the knob is drawn for it.
#include <glm/glm.hpp>

struct StickDrag {
    // The direction for a touch at `local` (the background's local space, origin
    // at its pivot) on a background of `size` whose pivot is `pivot`. A pivot
    // of exactly 1 on an axis maps [-size, 0] to [-1, 1]; anything else is read
    // as 0 and maps [0, size]. Longer than 1 is cut back to 1; z is always 0.
    static glm::vec3 direction(glm::vec2 local, glm::vec2 size, glm::vec2 pivot);
    // The knob's anchored position: at full deflection its centre lies a third
    // of the background's size from the middle.
    static glm::vec2 knobPosition(glm::vec3 direction, glm::vec2 size);
};
