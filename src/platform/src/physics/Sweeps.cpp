// A body's solid shapes swept along a move: against static shapes and tile walls,
// or against the shapes of other moving bodies where they stand.
#include <algorithm>

#include <glm/common.hpp>

#include "physics/PhysicsImpl.h"

namespace tvx::detail {

namespace {

// First touch of one shape of a moving body with the static shapes, or with the
// shapes of other moving bodies where they stand (`moving`).
struct SweepQuery {
    PhysicsImpl* w;
    bool moving;
    const b2Body* self;
    const ColliderRec* mover;
    bool isBox;
    physics::Obb box;
    physics::CircleShape circle;
    glm::vec2 move;
    // Fraction of `move` at the earliest touch so far. It starts at 1, so a touch at or past the
    // end of the move is not recorded.
    float best = 1;
    glm::vec2 normal{0.0f}; // at `best`, toward the moving shape

    // Visitor for the shape index. It narrows `best` and `normal` in place and returns true after
    // a hit as well, because an earlier touch may still come from a shape not yet visited.
    bool operator()(const ColliderRec& rec) {
        const ColliderRec* r = &rec;
        if (r->trigger || !w->layersCollide(mover->layer, r->layer)) return true;
        const b2Body* body = r->owner->body;
        // With `moving` false this leaves only shapes on static bodies, with it true only those on
        // kinematic and dynamic ones.
        if (body == self || (body->GetType() != b2_staticBody) != moving) return true;
        float t = 2;
        glm::vec2 n;
        bool hit;
        if (r->shape == ColliderShape::Box) {
            physics::Obb target = w->worldBox(*r);
            hit = isBox ? physics::sweepBoxBox(box, move, target, t, n)
                        : physics::sweepCircleBox(circle, move, target, t, n);
        } else {
            physics::CircleShape target = w->worldCircle(*r);
            hit = isBox ? physics::sweepBoxCircle(box, move, target, t, n)
                        : physics::sweepCircleCircle(circle, move, target, t, n);
        }
        if (hit && t < best) best = t, normal = n;
        return true;
    }
};

// The shape query of one of a body's shapes moving by `move` from a body pose.
SweepQuery sweepOf(PhysicsImpl& w, bool moving, const BodyRec& b, const ColliderRec& r, glm::vec2 from,
                   glm::vec2 move, float angle, glm::vec2& lo, glm::vec2& hi) {
    SweepQuery q{&w, moving, b.body, &r, r.shape == ColliderShape::Box, {}, {}, move};
    if (q.isBox) {
        q.box = w.boxAt(r, from, angle);
        // Half size of the upright box around the turned one: half extents 10 by 2 turned by a
        // right angle give 2 by 10.
        glm::vec2 ext = glm::abs(q.box.ax) * q.box.h.x + glm::abs(q.box.ay) * q.box.h.y;
        lo = q.box.c - ext, hi = q.box.c + ext;
    } else {
        q.circle = w.circleAt(r, from, angle);
        lo = q.circle.c - q.circle.r, hi = q.circle.c + q.circle.r;
    }
    // Stretch the bounds over the whole path. A move of (5, -3) raises hi.x by 5 and lowers lo.y
    // by 3; the other two sides stay.
    lo = glm::min(lo, lo + move), hi = glm::max(hi, hi + move);
    return q;
}

} // namespace

// Returns how much of `move` the body can make before one of its solid shapes touches something
// static; 1 means the whole move. The angle is held fixed on the way. `normal` may be null, and
// gets a zero vector when nothing is hit.
float PhysicsImpl::sweepFraction(BodyRec& b, glm::vec2 from, glm::vec2 move, float angle, glm::vec2* normal) {
    float best = 1;
    glm::vec2 bestN(0.0f);
    for (ColliderRec* r : b.colliders) {
        if (!r->standing || r->trigger) continue;
        glm::vec2 lo, hi;
        SweepQuery q = sweepOf(*this, false, b, *r, from, move, angle, lo, hi);
        for (ColliderRec* tr : tileColliders_) {
            if (!tr->tiles || tr->trigger || !layersCollide(r->layer, tr->layer)) continue;
            float t;
            glm::vec2 n;
            bool hit = q.isBox ? tr->tiles->sweepBox(q.box, move, t, n)
                               : tr->tiles->sweepCircle(q.circle, move, t, n);
            if (hit && t < best) best = t, bestN = n;
        }
        // Start from the best touch found so far, on tiles or by the body's earlier shapes, so
        // that the index query can only replace it with an earlier one.
        q.best = best;
        q.normal = bestN;
        shapes_[kStaticShapes].query(lo, hi, q);
        best = q.best;
        bestN = q.normal;
    }
    if (normal) *normal = bestN;
    return best;
}

bool PhysicsImpl::overlapsStatic(BodyRec& b, glm::vec2 pos, float angle) {
    for (ColliderRec* r : b.colliders) {
        if (!r->standing || r->trigger) continue;
        const bool isBox = r->shape == ColliderShape::Box;
        physics::Obb box;
        physics::CircleShape circle;
        glm::vec2 lo, hi;
        if (isBox) {
            box = boxAt(*r, pos, angle);
            // Shrink by the touch slop so that resting against a wall does not count as
            // overlapping it; the floor at zero keeps a thin box from getting negative extents.
            box.h = glm::max(box.h - physics::kTouchSlop, glm::vec2(0.0f));
            const glm::vec2 ext = glm::abs(box.ax) * box.h.x + glm::abs(box.ay) * box.h.y;
            lo = box.c - ext, hi = box.c + ext;
        } else {
            circle = circleAt(*r, pos, angle);
            circle.r = std::max(circle.r - physics::kTouchSlop, 0.0f);
            lo = circle.c - circle.r, hi = circle.c + circle.r;
        }
        for (ColliderRec* tr : tileColliders_) {
            if (!tr->tiles || tr->trigger || !layersCollide(r->layer, tr->layer)) continue;
            const TileShape& t = *tr->tiles;
            if (isBox ? t.overlapBox(box) : t.overlapCircle(circle.c, circle.r)) return true;
        }
        bool hit = false;
        shapes_[kStaticShapes].query(lo, hi, [&](const ColliderRec& o) {
            if (o.trigger || !layersCollide(r->layer, o.layer)) return true;
            if (o.shape == ColliderShape::Box) {
                const physics::Obb target = worldBox(o);
                hit = isBox ? physics::overlapBoxBox(box, target)
                            : physics::overlapCircleBox(circle.c, circle.r, target);
            } else {
                const physics::CircleShape target = worldCircle(o);
                hit = isBox ? physics::overlapCircleBox(target.c, target.r, box)
                            : physics::overlapCircleCircle(circle.c, circle.r, target);
            }
            // End the query at the first overlap: `hit` is overwritten for each tested shape, so
            // going on could replace a true with a later false.
            return !hit;
        });
        if (hit) return true;
    }
    return false;
}

// Same walk as sweepFraction, but over the moving index and with no tile pass. `normal` is left as
// the caller set it when nothing is touched before the end of the move.
float PhysicsImpl::sweepMoving(BodyRec& b, glm::vec2 from, glm::vec2 move, float angle, glm::vec2& normal) {
    float best = 1;
    for (ColliderRec* r : b.colliders) {
        if (!r->standing || r->trigger) continue;
        glm::vec2 lo, hi;
        SweepQuery q = sweepOf(*this, true, b, *r, from, move, angle, lo, hi);
        q.best = best;
        q.normal = normal;
        shapes_[kMovingShapes].query(lo, hi, q);
        best = q.best;
        normal = q.normal;
    }
    return best;
}

} // namespace tvx::detail
