// A collider's box or circle in world units, where its body stands or at a
// given body pose, for queries and sweeps (exact, without the solver's skin).
#include <cmath>

#include "physics/PhysicsImpl.h"
#include "physics/Poses.h"

namespace tvx::detail {

using physics::fromB2;
using physics::rotate;

physics::Obb PhysicsImpl::boxAt(const ColliderRec& r, glm::vec2 bodyPos, float bodyAngle) const {
    float c = std::cos(bodyAngle), s = std::sin(bodyAngle);
    physics::Obb b;
    b.c = bodyPos + rotate(r.centre, c, s);
    float a = bodyAngle + r.angle;
    if (r.angle != 0) c = std::cos(a), s = std::sin(a);
    b.ax = {c, s};
    b.ay = {-s, c};
    b.h = r.half;
    return b;
}

physics::CircleShape PhysicsImpl::circleAt(const ColliderRec& r, glm::vec2 bodyPos, float bodyAngle) const {
    return {bodyPos + rotate(r.centre, std::cos(bodyAngle), std::sin(bodyAngle)), r.circleRadius};
}

physics::Obb PhysicsImpl::worldBox(const ColliderRec& r) const {
    const b2Transform& xf = r.solverTransform();
    glm::vec2 p = fromB2(xf.p);
    physics::Obb b;
    b.c = p + rotate(r.centre, xf.q.c, xf.q.s);
    float c = xf.q.c, s = xf.q.s;
    if (r.angle != 0) {
        float a = xf.q.GetAngle() + r.angle;
        c = std::cos(a), s = std::sin(a);
    }
    b.ax = {c, s};
    b.ay = {-s, c};
    b.h = r.half;
    return b;
}

physics::CircleShape PhysicsImpl::worldCircle(const ColliderRec& r) const {
    const b2Transform& xf = r.solverTransform();
    return {fromB2(xf.p) + rotate(r.centre, xf.q.c, xf.q.s), r.circleRadius};
}

} // namespace tvx::detail
