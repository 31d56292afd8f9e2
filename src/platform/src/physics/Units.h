#pragma once
// The one place where world units meet the solver's units.
//
// Box2D is tuned for moving objects of 0.1 to 10 of its units and caps a body's
// travel at 2 of them per step. The game measures in art pixels: 16 world units
// per cell, bullets at several hundred units per second. With 16 world units to
// one solver unit a cell is 1 unit, and the travel cap is 32 world units per step
// (1600 units/s at 50 steps/s). A power of two also makes the conversions exact.
#include <box2d/b2_math.h>
#include <glm/vec2.hpp>

namespace tvx::physics {

constexpr float kUnitsPerMeter = 16.0f;
constexpr float kMetersPerUnit = 1.0f / kUnitsPerMeter;

inline b2Vec2 toB2(glm::vec2 v) {
    return b2Vec2(v.x * kMetersPerUnit, v.y * kMetersPerUnit);
}
inline glm::vec2 fromB2(b2Vec2 v) {
    return glm::vec2(v.x * kUnitsPerMeter, v.y * kUnitsPerMeter);
}
inline float toB2(float length) {
    return length * kMetersPerUnit;
}
inline float fromB2(float length) {
    return length * kUnitsPerMeter;
}

} // namespace tvx::physics
