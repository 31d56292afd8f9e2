// Ray, line and circle casts and circle overlaps. Tile maps are walked on their
// grids; every other collider is found on the shape grids (ShapeGrid.h) and
// tested exactly against its box or circle.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "physics/PhysicsImpl.h"
#include "platform/PhysicsWorld.h"
#include "render/ParticleCollision.h"

namespace tvx {

using detail::ColliderRec;
using detail::PhysicsImpl;
using detail::ShapeGrid;
using physics::Cast;
using physics::CastResult;
using physics::fromB2;
using physics::toB2;

namespace {

// Longest cast handled; "infinite" casts are cut here (about 60,000 cells).
constexpr float kMaxCast = 1e6f;

// Gathers the hits of one cast, in either of two modes: the nearest hit in `best`, or a list
// sorted by distance in the caller's buffer. An empty buffer selects the first mode.
struct Collector {
    PhysicsImpl& w;
    uint32_t mask;
    std::span<RaycastHit> all; // empty: keep only the nearest in `best`
    RaycastHit best;
    // Means something only once `found` is set.
    float bestT = 0;
    bool found = false;
    int count = 0;
    // The normalised length, set by cast() before the first hit, since fillHit divides by it.
    float len = 0;

    bool wants(const ColliderRec& r) const {
        if (!((mask >> (r.layer & 31)) & 1u)) return false;
        if (r.trigger && !w.hitTriggers) return false;
        return true;
    }

    // Returns false when an answer that cannot be beaten is in hand.
    bool add(const ColliderRec& r, const Cast& c, glm::vec2 centroid) {
        if (all.empty()) {
            if (!found || c.t < bestT) {
                w.fillHit(best, r, c, centroid, len);
                bestT = c.t;
                found = true;
            }
            // A hit at distance 0 lies at the start, so nothing can come before it and the walk
            // may stop.
            return c.t > 0;
        }
        // Sorted insert, nearest first; the farthest drops off a full buffer.
        int n = count;
        // With a full buffer of distances 1, 4, 6, a hit at 2 gives up the slot of 6, moves 4 one
        // place back and lands between them: 1, 2, 4. A hit at 6 or beyond is dropped.
        if (n == int(all.size())) {
            if (c.t >= all[n - 1].distance) return true;
            --n;
        }
        int i = n;
        // The strict comparison leaves hits at equal distance in the order they were found.
        while (i > 0 && all[i - 1].distance > c.t) {
            all[i] = all[i - 1];
            --i;
        }
        w.fillHit(all[i], r, c, centroid, len);
        count = n + 1;
        return true;
    }
};

// A cast's settings, normalised: unit direction (or zero) and a finite length.
void normalise(glm::vec2& dir, float& len) {
    // The direction's own length does not scale the cast: (3, 4) with length 10 becomes (0.6, 0.8)
    // and still covers 10 units, not 50.
    float dl = glm::length(dir);
    // The negated comparisons also catch NaN, which fails every comparison. Such input becomes a
    // cast of zero length at the origin.
    if (!(dl > 0) || !(len > 0) || !std::isfinite(dl)) {
        dir = glm::vec2(0.0f);
        len = 0;
        return;
    }
    dir /= dl;
    len = std::min(len, kMaxCast);
}

// The visitor handed to ShapeGrid::along: it tests a shape the grid offers exactly and passes a
// hit on to the collector.
struct ShapeCast {
    Collector& col;
    glm::vec2 o, d;
    float len;
    float radius; // < 0: a ray

    // The shape is put in world terms from its record at the moment of the test; a negative radius
    // picks the ray version of the test.
    CastResult test(const ColliderRec& r, Cast& c) const {
        if (r.shape == ColliderShape::Box) {
            physics::Obb b = col.w.worldBox(r);
            return radius < 0 ? physics::rayBox(o, d, len, b, c)
                              : physics::circleCastBox(o, radius, d, len, b, c);
        }
        physics::CircleShape s = col.w.worldCircle(r);
        return radius < 0 ? physics::rayCircle(o, d, len, s, c)
                          : physics::circleCastCircle(o, radius, d, len, s, c);
    }

    // Returns false to stop the walk.
    bool operator()(const ColliderRec& r) {
        if (!col.wants(r)) return true;
        Cast c;
        CastResult res = test(r, c);
        if (res == CastResult::Miss) return true;
        if (res == CastResult::StartInside && !col.w.startInColliders) return true;
        // The centroid is where the circle's centre stands at the touch; for a ray it is the point
        // reached along the ray.
        return col.add(r, c, o + d * c.t);
    }
};

// Shared by all ray, line and circle casts. With `best` set it returns 0 or 1 and fills in the
// nearest hit; otherwise it returns how many hits stand in `all`.
int cast(PhysicsImpl& w, glm::vec2 o, float radius, glm::vec2 dir, float len, uint32_t mask,
         std::span<RaycastHit> all, RaycastHit* best) {
    // Must come before the tile list and the grids are read, so that components switched on since
    // the last step are found.
    w.flush();
    normalise(dir, len);
    Collector col{w, mask, all, {}};
    col.len = len;
    for (ColliderRec* tr : w.tileColliders_) {
        // Tile maps are not on the shape grids, so the filters that ShapeCast applies to the other
        // shapes are repeated here.
        if (!tr->tiles || tr->tiles->empty() || !col.wants(*tr)) continue;
        Cast c;
        CastResult res =
            radius < 0 ? tr->tiles->raycast(o, dir, len, c) : tr->tiles->circlecast(o, radius, dir, len, c);
        if (res == CastResult::Miss || (res == CastResult::StartInside && !w.startInColliders)) continue;
        // The answer of add is not needed: a further tile map can replace the hit only by being
        // nearer, and the check below handles a hit at the start.
        col.add(*tr, c, o + dir * c.t);
    }
    // Nothing beats a hit at the start.
    if (!(all.empty() && col.found && col.bestT <= 0)) {
        ShapeCast sc{col, o, dir, len, radius};
        // Shapes met later along the path than a hit in hand cannot beat it.
        auto done = [&](float pieceEnd) { return all.empty() && col.found && col.bestT <= pieceEnd; };
        // The negative radius that marks a ray must not reach the grid as a width, hence the 0.
        // The second grid is skipped if the first one gave a hit at the start.
        for (ShapeGrid& g : w.shapes_)
            if (!done(0.0f)) g.along(o, dir, len, std::max(radius, 0.0f), sc, done);
    }
    // A miss overwrites the caller's hit with an empty one, so no old result stays behind.
    if (best) {
        *best = col.found ? col.best : RaycastHit{};
        return col.found ? 1 : 0;
    }
    return col.count;
}

// Finds colliders touching a circle, either the first one met (`single`) or as many as fit in
// `out`. Results come in the order of the walk, tile maps before shapes, not by distance.
struct OverlapQuery {
    PhysicsImpl& w;
    glm::vec2 c;
    float r;
    uint32_t mask;
    std::span<Ref<Collider>> out;
    Collider* first = nullptr;
    int count = 0;
    bool single = false;

    bool wants(const ColliderRec& rec) const {
        return ((mask >> (rec.layer & 31)) & 1u) && (!rec.trigger || w.hitTriggers);
    }
    // Returns false once there is no use in going on: one collider found in single mode, or the
    // buffer full.
    bool add(const ColliderRec& rec) {
        if (single) {
            first = rec.collider;
            return false;
        }
        out[count++] = rec.collider;
        return count < int(out.size());
    }
    bool operator()(const ColliderRec& rec) {
        if (!wants(rec)) return true;
        bool hit = rec.shape == ColliderShape::Box ? physics::overlapCircleBox(c, r, w.worldBox(rec))
                                                   : physics::overlapCircleCircle(c, r, w.worldCircle(rec));
        return hit ? add(rec) : true;
    }

    void run() {
        w.flush();
        // add writes before it checks for room, so an empty buffer has to be turned away here.
        if (!single && out.empty()) return;
        for (ColliderRec* tr : w.tileColliders_) {
            if (!tr->tiles || tr->tiles->empty() || !wants(*tr)) continue;
            if (tr->tiles->overlapCircle(c, r) && !add(*tr)) return;
        }
        for (ShapeGrid& g : w.shapes_) {
            // A stopped query ends the walk of its own grid only, so the next grid needs this
            // check; without it, add would write past a full buffer.
            if (single ? first != nullptr : count >= int(out.size())) return;
            // The grid is asked for the square around the circle, and operator() then rejects what
            // lies in its corners: with radius 1, a tiny shape at offset (0.9, 0.9) is about 1.27
            // away.
            g.query(c - r, c + r, *this);
        }
    }
};

} // namespace

void detail::PhysicsImpl::fillHit(RaycastHit& h, const ColliderRec& r, const Cast& c, glm::vec2 centroid,
                                  float len) const {
    h.point = c.point;
    h.normal = c.normal;
    h.centroid = centroid;
    // The direction has unit length, so c.t is a distance in world units. The sorted insert in
    // Collector compares this field.
    h.distance = c.t;
    // A hit at 2.5 on a cast of 10 gives 0.25. A cast of zero length gives 0 instead of dividing
    // by zero.
    h.fraction = len > 0 ? c.t / len : 0.0f;
    h.collider = r.collider;
    h.object = r.object;
    h.rigidBody = r.rigidBody();
}

RaycastHit PhysicsWorld::raycast(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t layerMask) {
    RaycastHit hit;
    cast(*impl_, origin, -1.0f, direction, distance, layerMask, {}, &hit);
    return hit;
}

RaycastHit PhysicsWorld::linecast(glm::vec2 from, glm::vec2 to, uint32_t layerMask) {
    // The distance is the length of the segment, so the hit's fraction runs from 0 at `from` to 1
    // at `to`, as long as the segment is within kMaxCast.
    return raycast(from, to - from, glm::length(to - from), layerMask);
}

RaycastHit PhysicsWorld::circlecast(glm::vec2 origin, float radius, glm::vec2 direction, float distance,
                                    uint32_t layerMask) {
    RaycastHit hit;
    // A negative radius is raised to 0, since cast() would take it for a ray.
    cast(*impl_, origin, std::max(radius, 0.0f), direction, distance, layerMask, {}, &hit);
    return hit;
}

int PhysicsWorld::raycastAll(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t layerMask,
                             std::span<RaycastHit> results) {
    // An empty buffer would put the collector in nearest mode and the work would be lost, as no
    // `best` is passed.
    if (results.empty()) return 0;
    return cast(*impl_, origin, -1.0f, direction, distance, layerMask, results, nullptr);
}

int PhysicsWorld::linecastAll(glm::vec2 from, glm::vec2 to, uint32_t layerMask,
                              std::span<RaycastHit> results) {
    return raycastAll(from, to - from, glm::length(to - from), layerMask, results);
}

int PhysicsWorld::circlecastAll(glm::vec2 origin, float radius, glm::vec2 direction, float distance,
                                uint32_t layerMask, std::span<RaycastHit> results) {
    if (results.empty()) return 0;
    return cast(*impl_, origin, std::max(radius, 0.0f), direction, distance, layerMask, results, nullptr);
}

int PhysicsWorld::overlapCircle(glm::vec2 center, float radius, uint32_t layerMask,
                                std::span<Ref<Collider>> results) {
    OverlapQuery q{*impl_, center, std::max(radius, 0.0f), layerMask, results};
    q.run();
    return q.count;
}

Collider* PhysicsWorld::overlapCircle(glm::vec2 center, float radius, uint32_t layerMask) {
    OverlapQuery q{*impl_, center, std::max(radius, 0.0f), layerMask, {}};
    // Set before run(), which would otherwise return at once on the empty buffer.
    q.single = true;
    q.run();
    return q.first;
}

// Particles collide with solid shapes only: a spark does not stop at a pickup's
// trigger. Installed for the render layer when the world is made.
bool detail::PhysicsImpl::particleCast(glm::vec2 a, glm::vec2 b, uint32_t mask, ParticleContact& hit) {
    // Looked up on each call, as this function can be called when no physics world exists.
    PhysicsWorld* world = PhysicsWorld::find();
    if (!world) return false;
    PhysicsImpl& w = world->impl();
    const bool triggers = w.hitTriggers;
    // The collector reads this setting from the world, so it is switched off for this one cast and
    // put back before any return. The game's own choice is unchanged afterwards.
    w.hitTriggers = false;
    RaycastHit h;
    glm::vec2 d = b - a;
    cast(w, a, -1.0f, d, glm::length(d), mask, {}, &h);
    w.hitTriggers = triggers;
    if (!h) return false;
    hit.object = h.object.get();
    hit.point = h.point;
    hit.normal = h.normal;
    return true;
}

} // namespace tvx
