#pragma once
// An object's pose in the plane as the physics layer reads it: position without
// depth, angle in radians.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/Maths.h"
#include "platform/Object.h"

namespace tvx::physics {

// Turns smaller than this (radians) are rounding from the object's quaternion,
// not a game-side turn.
constexpr float kAngleEpsilon = 1e-5f;

inline glm::vec2 xy(glm::vec3 v) {
    return {v.x, v.y};
}
inline float radiansOf(const Object& o) {
    return o.angle() * maths::kDeg2Rad;
}
// v turned by the angle whose cosine and sine are c and s.
inline glm::vec2 rotate(glm::vec2 v, float c, float s) {
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

} // namespace tvx::physics
