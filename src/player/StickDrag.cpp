#include "player/StickDrag.h"

glm::vec3 StickDrag::direction(glm::vec2 local, glm::vec2 size, glm::vec2 pivot) {
    // A flat background has no inside; read it as the centre rather than divide by zero.
    const glm::vec2 p{size.x != 0 ? local.x / size.x : 0.0f, size.y != 0 ? local.y / size.y : 0.0f};
    glm::vec3 d{2.0f * p.x + (pivot.x == 1.0f ? 1.0f : -1.0f), 2.0f * p.y + (pivot.y == 1.0f ? 1.0f : -1.0f),
                0.0f};
    if (size.x == 0) d.x = 0;
    if (size.y == 0) d.y = 0;
    if (glm::length(d) > 1.0f) d = glm::normalize(d);
    return d;
}

glm::vec2 StickDrag::knobPosition(glm::vec3 direction, glm::vec2 size) {
    return {direction.x * size.x / 3.0f, direction.y * size.y / 3.0f};
}
