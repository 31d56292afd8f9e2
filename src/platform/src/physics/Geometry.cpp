/*
 * Works out where a moving point, circle or box first meets a box or circle, and whether two
 * shapes overlap. Tests against a box mostly turn the problem into the box's own frame, where it
 * is axis-aligned, and turn the normal back afterwards. Casts take a unit direction and a length
 * and answer with a distance; the circle sweeps call them with the move split that way and divide
 * the distance by the length to get a fraction. Box against box uses separating axes instead.
 * Nothing is kept between calls.
 */
#include "physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace tvx::physics {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// A direction component smaller than this counts as parallel to the axis, so nothing is divided by
// it.
constexpr float kTiny = 1e-9f;

// The dot products are coordinates only because ax and ay are perpendicular unit vectors; toWorld
// relies on the same to undo this.
glm::vec2 toLocal(const Obb& b, glm::vec2 p) {
    glm::vec2 r = p - b.c;
    return {glm::dot(r, b.ax), glm::dot(r, b.ay)};
}
glm::vec2 dirToLocal(const Obb& b, glm::vec2 v) {
    return {glm::dot(v, b.ax), glm::dot(v, b.ay)};
}
glm::vec2 toWorld(const Obb& b, glm::vec2 p) {
    return b.c + b.ax * p.x + b.ay * p.y;
}
glm::vec2 dirToWorld(const Obb& b, glm::vec2 v) {
    return b.ax * v.x + b.ay * v.y;
}

// Slab test against the axis-aligned box |p| <= h (local frame). tEnter is -inf
// when the ray starts inside on every axis; axis/sign name the entry face.
bool slabs(glm::vec2 o, glm::vec2 d, glm::vec2 h, float& tEnter, float& tExit, int& axis, float& sign) {
    // The interval starts as the whole line and each axis narrows it. From (-5, 0) along (1, 0)
    // against h = (2, 1), x gives 3 to 7 and y is parallel and within, so tEnter is 3, axis 0 and
    // sign -1.
    tEnter = -kInf;
    tExit = kInf;
    axis = -1;
    sign = 0;
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(d[i]) < kTiny) {
            // Parallel to these two faces: a start outside them can never get between them, and
            // one inside leaves the interval unchanged.
            if (std::fabs(o[i]) > h[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
            // The face entered looks against the ray, so a ray going toward +x enters through the
            // -x face.
            sign = d[i] > 0 ? -1.0f : 1.0f;
        }
        tExit = std::min(tExit, t2);
        // The line leaves one slab before it enters the other, so it passes the box by.
        if (tEnter > tExit) return false;
    }
    return true;
}

// Ray against a local axis-aligned box; only entries at t >= 0 count.
bool rayLocalBox(glm::vec2 o, glm::vec2 d, float len, glm::vec2 h, float& t, glm::vec2& n) {
    float t0, t1, sign;
    int axis;
    if (!slabs(o, d, h, t0, t1, axis, sign)) return false;
    if (t1 < 0 || t0 > len) return false;
    // The zero normal tells circleCastBox that no face was crossed; it then picks a normal itself.
    if (axis < 0 || t0 < 0) { // starts inside (or on) the box
        t = 0;
        n = glm::vec2(0.0f);
        return true;
    }
    t = t0;
    n = glm::vec2(0.0f);
    n[axis] = sign;
    return true;
}

bool rayLocalCircle(glm::vec2 o, glm::vec2 d, float len, glm::vec2 c, float r, float& t) {
    glm::vec2 m = o - c;
    // With d of unit length the crossing solves t*t + 2*b*t + cc = 0; cc is positive outside the
    // circle.
    float cc = glm::dot(m, m) - r * r;
    if (cc <= 0) {
        t = 0;
        return true;
    }
    float b = glm::dot(m, d);
    // Moving away or sideways. A zero direction gives b = 0 and ends here too, so a zero-length
    // cast meets only what it already overlaps.
    if (b >= 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    // The smaller root is the first crossing. For m = (-5, 0), r = 2 and d = (1, 0), b is -5, cc
    // 21 and disc 4, so t = 5 - 2 = 3.
    t = -b - std::sqrt(disc);
    return t <= len;
}

// A sweep that starts with the shapes touching, or overlapping by less than
// kTouchSlop (a body stopped on a face, or put back there), meets the target
// at once if it moves into it; deeper overlaps are left alone, so a body
// inside a shape can move out of it. `depth` is how far they overlap,
// `n` the target's normal toward the moving shape.
bool touchingNow(float depth, glm::vec2 n, glm::vec2 move, float& t, glm::vec2& normal) {
    // Both comparisons are written negated so that a depth or move that is not a number counts as
    // no touch.
    if (!(depth < kTouchSlop) || !(glm::dot(move, n) < 0)) return false;
    t = 0;
    normal = n;
    return true;
}

glm::vec2 normalizeOr(glm::vec2 v, glm::vec2 fallback) {
    float l2 = glm::dot(v, v);
    return l2 > 1e-12f ? v / std::sqrt(l2) : fallback;
}

} // namespace

glm::vec2 insideNormal(glm::vec2 d, glm::vec2 from, glm::vec2 shapeCentre) {
    if (glm::dot(d, d) > 0) return -d;
    return normalizeOr(from - shapeCentre, glm::vec2(0.0f, 1.0f));
}

glm::vec2 closestPointOnBox(const Obb& b, glm::vec2 p, bool& inside) {
    glm::vec2 l = toLocal(b, p);
    glm::vec2 q = glm::clamp(l, -b.h, b.h);
    // Clamping leaves the point exactly as it was when it lies in the box or on its edge, so the
    // exact comparison is enough.
    inside = q == l;
    return toWorld(b, q);
}

CastResult rayBox(glm::vec2 o, glm::vec2 d, float len, const Obb& b, Cast& out) {
    glm::vec2 lo = toLocal(b, o), ld = dirToLocal(b, d);
    float t0, t1, sign;
    int axis;
    if (!slabs(lo, ld, b.h, t0, t1, axis, sign)) return CastResult::Miss;
    // Must come before the range check: a zero direction leaves axis at -1, which that check would
    // turn into a miss even inside the box.
    if (std::fabs(lo.x) <= b.h.x && std::fabs(lo.y) <= b.h.y) {
        out.t = 0;
        out.point = o;
        out.normal = insideNormal(d, o, b.c);
        return CastResult::StartInside;
    }
    if (t1 < 0 || t0 > len || axis < 0) return CastResult::Miss;
    out.t = std::max(t0, 0.0f);
    out.point = o + d * out.t;
    glm::vec2 n(0.0f);
    n[axis] = sign;
    out.normal = dirToWorld(b, n);
    return CastResult::Hit;
}

CastResult rayCircle(glm::vec2 o, glm::vec2 d, float len, const CircleShape& s, Cast& out) {
    glm::vec2 m = o - s.c;
    float cc = glm::dot(m, m) - s.r * s.r;
    if (cc <= 0) {
        out.t = 0;
        out.point = o;
        out.normal = insideNormal(d, o, s.c);
        return CastResult::StartInside;
    }
    float b = glm::dot(m, d);
    if (b >= 0) return CastResult::Miss;
    float disc = b * b - cc;
    if (disc < 0) return CastResult::Miss;
    float t = -b - std::sqrt(disc);
    if (t > len) return CastResult::Miss;
    out.t = std::max(t, 0.0f);
    out.point = o + d * out.t;
    out.normal = normalizeOr(out.point - s.c, -d);
    return CastResult::Hit;
}

CastResult circleCastBox(glm::vec2 o, float r, glm::vec2 d, float len, const Obb& b, Cast& out) {
    glm::vec2 lo = toLocal(b, o), ld = dirToLocal(b, d);
    glm::vec2 q = glm::clamp(lo, -b.h, b.h);
    glm::vec2 gap = lo - q;
    if (glm::dot(gap, gap) <= r * r) {
        out.t = 0;
        out.point = toWorld(b, q);
        // A centre inside the box has no gap to take a direction from.
        out.normal = gap == glm::vec2(0.0f) ? insideNormal(d, o, b.c) : dirToWorld(b, glm::normalize(gap));
        return CastResult::StartInside;
    }
    // The box grown by r is two crossed rectangles and four corner circles.
    float best = kInf;
    glm::vec2 bestN(0.0f);
    float t;
    glm::vec2 n;
    if (rayLocalBox(lo, ld, len, {b.h.x + r, b.h.y}, t, n) && t < best) best = t, bestN = n;
    if (rayLocalBox(lo, ld, len, {b.h.x, b.h.y + r}, t, n) && t < best) best = t, bestN = n;
    // The rectangles leave the corners square-notched; the circles round them off. Bit 0 of i
    // picks the side in x and bit 1 the side in y, so i = 3 is the corner (h.x, h.y).
    for (int i = 0; i < 4; ++i) {
        glm::vec2 corner{(i & 1) ? b.h.x : -b.h.x, (i & 2) ? b.h.y : -b.h.y};
        if (rayLocalCircle(lo, ld, len, corner, r, t) && t < best) {
            best = t;
            bestN = normalizeOr(lo + ld * t - corner, -ld);
        }
    }
    if (best == kInf) return CastResult::Miss;
    // Rounding can put the start inside one of the rectangles although the gap test found it
    // outside, and rayLocalBox then gives no normal.
    if (bestN == glm::vec2(0.0f)) bestN = normalizeOr(-ld, {0.0f, 1.0f});
    glm::vec2 centre = lo + ld * best;
    out.t = best;
    out.normal = dirToWorld(b, bestN);
    // One radius back from the circle's centre lies the surface; the clamp takes off what rounding
    // left outside the box.
    out.point = toWorld(b, glm::clamp(centre - bestN * r, -b.h, b.h));
    return CastResult::Hit;
}

CastResult circleCastCircle(glm::vec2 o, float r, glm::vec2 d, float len, const CircleShape& s, Cast& out) {
    glm::vec2 m = o - s.c;
    float reach = r + s.r;
    // Two circles meet when the centre of one comes within the sum of the radii of the other, so
    // the moving one can shrink to a point.
    if (glm::dot(m, m) <= reach * reach) {
        out.t = 0;
        out.normal = glm::dot(m, m) > 1e-12f ? glm::normalize(m) : insideNormal(d, o, s.c);
        out.point = s.c + out.normal * s.r;
        return CastResult::StartInside;
    }
    float t;
    if (!rayLocalCircle(o, d, len, s.c, reach, t)) return CastResult::Miss;
    glm::vec2 centre = o + d * t;
    out.t = t;
    out.normal = normalizeOr(centre - s.c, -d);
    out.point = s.c + out.normal * s.r;
    return CastResult::Hit;
}

bool overlapBoxBox(const Obb& a, const Obb& b) {
    for (const glm::vec2& n : {a.ax, a.ay, b.ax, b.ay}) {
        float ra = std::fabs(glm::dot(a.ax, n)) * a.h.x + std::fabs(glm::dot(a.ay, n)) * a.h.y;
        float rb = std::fabs(glm::dot(b.ax, n)) * b.h.x + std::fabs(glm::dot(b.ay, n)) * b.h.y;
        // ra and rb are half the boxes' shadows on n. One axis where the shadows do not overlap
        // proves the boxes apart; merely sharing an edge counts as apart here, while the circle
        // tests count touching as overlap.
        if (std::fabs(glm::dot(b.c - a.c, n)) >= ra + rb) return false;
    }
    return true;
}

bool overlapCircleBox(glm::vec2 c, float r, const Obb& b) {
    glm::vec2 l = toLocal(b, c);
    glm::vec2 g = l - glm::clamp(l, -b.h, b.h);
    return glm::dot(g, g) <= r * r;
}

bool overlapCircleCircle(glm::vec2 c, float r, const CircleShape& s) {
    glm::vec2 m = c - s.c;
    float reach = r + s.r;
    return glm::dot(m, m) <= reach * reach;
}

// Finds for each axis the part of the move during which the shadows overlap; the boxes touch from
// the latest entry to the earliest exit. With half extents 1, centres 10 apart in x and a move of
// (16, 0), gap is 10 and reach 2, so t runs from 0.5 to 0.75 and the normal is (-1, 0).
bool sweepBoxBox(const Obb& a, glm::vec2 move, const Obb& b, float& t, glm::vec2& normal) {
    const glm::vec2 axes[4] = {a.ax, a.ay, b.ax, b.ay};
    float tEnter = -kInf, tExit = kInf;
    glm::vec2 enterN(0.0f);
    bool apart = false; // on some axis, now
    float shallowest = kInf;
    glm::vec2 shallowN(0.0f); // out of b toward a, on the axis where they overlap least
    for (const glm::vec2& n : axes) {
        float ra = std::fabs(glm::dot(a.ax, n)) * a.h.x + std::fabs(glm::dot(a.ay, n)) * a.h.y;
        float rb = std::fabs(glm::dot(b.ax, n)) * b.h.x + std::fabs(glm::dot(b.ay, n)) * b.h.y;
        float gap = glm::dot(b.c - a.c, n), reach = ra + rb, v = glm::dot(move, n);
        apart = apart || std::fabs(gap) >= reach;
        const float depth = reach - std::fabs(gap);
        if (depth < shallowest) shallowest = depth, shallowN = gap > 0 ? -n : n;
        if (std::fabs(v) < kTiny) {
            if (std::fabs(gap) > reach) return false;
            continue;
        }
        float t1 = (gap - reach) / v, t2 = (gap + reach) / v;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) tEnter = t1, enterN = v > 0 ? -n : n;
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // Overlapping on all four axes already, so the entry times lie in the past; only a shallow
    // overlap still counts as a meeting.
    if (!apart) return touchingNow(shallowest, shallowN, move, t, normal);
    if (tEnter < 0 || tEnter > 1 || tExit <= 0) return false;
    t = tEnter;
    normal = enterN;
    return true;
}

bool sweepCircleBox(const CircleShape& a, glm::vec2 move, const Obb& b, float& t, glm::vec2& normal) {
    float len = glm::length(move);
    // Also keeps the division by len below from dividing by zero.
    if (len <= 0) return false;
    Cast c;
    switch (circleCastBox(a.c, a.r, move / len, len, b, c)) {
    case CastResult::Miss:
        return false;
    case CastResult::StartInside:
        // The depth is the radius less the distance to the box's nearest point: radius 8 with that
        // point 7.98 away overlaps by 0.02, which is under kTouchSlop.
        return touchingNow(a.r - glm::length(a.c - c.point), c.normal, move, t, normal);
    case CastResult::Hit:
        break;
    }
    // From distance back to fraction: 12 along a move of length 16 is 0.75.
    t = c.t / len;
    normal = c.normal;
    return true;
}

bool sweepCircleCircle(const CircleShape& a, glm::vec2 move, const CircleShape& b, float& t,
                       glm::vec2& normal) {
    float len = glm::length(move);
    if (len <= 0) return false;
    Cast c;
    switch (circleCastCircle(a.c, a.r, move / len, len, b, c)) {
    case CastResult::Miss:
        return false;
    case CastResult::StartInside:
        return touchingNow(a.r + b.r - glm::length(a.c - b.c), c.normal, move, t, normal);
    case CastResult::Hit:
        break;
    }
    t = c.t / len;
    normal = c.normal;
    return true;
}

bool sweepBoxCircle(const Obb& a, glm::vec2 move, const CircleShape& b, float& t, glm::vec2& normal) {
    // The circle swept back against the box: the box's normal there, turned round.
    if (!sweepCircleBox(b, -move, a, t, normal)) return false;
    normal = -normal;
    return true;
}

} // namespace tvx::physics
