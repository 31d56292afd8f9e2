#pragma once
// Exact casts, sweeps and overlap tests for boxes and circles, in world units.
// Queries and sweeps use these instead of the solver's shapes, which carry a
// skin.
#include <glm/vec2.hpp>

namespace tvx::physics {

// An oriented box: centre, unit axes, half extents.
struct Obb {
    glm::vec2 c{0.0f};
    glm::vec2 ax{1.0f, 0.0f};
    glm::vec2 ay{0.0f, 1.0f};
    glm::vec2 h{0.0f};
};

struct CircleShape {
    glm::vec2 c{0.0f};
    float r = 0;
};

// A cast's hit: distance along the cast, the target's outward normal, the
// touching point on the target.
struct Cast {
    float t = 0;
    glm::vec2 normal{0.0f};
    glm::vec2 point{0.0f};
};

enum class CastResult { Miss, Hit, StartInside };

// Cast from o along unit direction d (zero for a zero-length cast) up to len.
// StartInside: the start already overlaps; `out` then holds the target's
// nearest surface point and the normal toward the caster.
CastResult rayBox(glm::vec2 o, glm::vec2 d, float len, const Obb& b, Cast& out);
CastResult rayCircle(glm::vec2 o, glm::vec2 d, float len, const CircleShape& s, Cast& out);
CastResult circleCastBox(glm::vec2 o, float r, glm::vec2 d, float len, const Obb& b, Cast& out);
CastResult circleCastCircle(glm::vec2 o, float r, glm::vec2 d, float len, const CircleShape& s, Cast& out);

// Normal for a cast that starts inside a shape: against the cast, or away from
// the shape's centre for a zero-length cast.
glm::vec2 insideNormal(glm::vec2 d, glm::vec2 from, glm::vec2 shapeCentre);

// How deep shapes may overlap and still count as touching (world units): what
// rounding leaves of a body stopped on a face, or a fast body's back-off from
// one shape leaves of it in another.
constexpr float kTouchSlop = 0.03f;

bool overlapBoxBox(const Obb& a, const Obb& b);
bool overlapCircleBox(glm::vec2 c, float r, const Obb& b);
bool overlapCircleCircle(glm::vec2 c, float r, const CircleShape& s);
glm::vec2 closestPointOnBox(const Obb& b, glm::vec2 p, bool& inside);

// Sweeps: the fraction in [0, 1] of translation `move` at which the moving shape
// first touches the target, and the target's normal there (unit, toward the
// moving shape); false when it never does or overlaps it already. Shapes that
// start touching, or overlapping by less than kTouchSlop, meet at 0 when the
// move goes into the target.
bool sweepBoxBox(const Obb& moving, glm::vec2 move, const Obb& target, float& t, glm::vec2& normal);
bool sweepCircleBox(const CircleShape& moving, glm::vec2 move, const Obb& target, float& t,
                    glm::vec2& normal);
bool sweepCircleCircle(const CircleShape& moving, glm::vec2 move, const CircleShape& target, float& t,
                       glm::vec2& normal);
bool sweepBoxCircle(const Obb& moving, glm::vec2 move, const CircleShape& target, float& t,
                    glm::vec2& normal);

} // namespace tvx::physics
