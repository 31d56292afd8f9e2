#pragma once
// ShapeGrid's templates; included by Records.h once ColliderRec is complete.
#include <algorithm>
#include <cmath>

#include "physics/ShapeGrid.h"

namespace tvx::detail {

template <class F> bool ShapeGrid::visit(const Range& g, uint32_t stamp, F& f) {
    for (ColliderRec* r : large_) {
        if (r->gridStamp == stamp) continue;
        r->gridStamp = stamp;
        if (!f(*r)) return false;
    }
    const int x0 = std::max(g.x0, bounds_.x0), x1 = std::min(g.x1, bounds_.x1);
    const int y0 = std::max(g.y0, bounds_.y0), y1 = std::min(g.y1, bounds_.y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            auto it = cells_.find(key(x, y));
            if (it == cells_.end()) continue;
            // A callback may not change the grid, so the list stays put.
            for (ColliderRec* r : it->second) {
                if (r->gridStamp == stamp) continue;
                r->gridStamp = stamp;
                if (!f(*r)) return false;
            }
        }
    return true;
}

template <class F> void ShapeGrid::query(glm::vec2 lo, glm::vec2 hi, F&& f) {
    if (count_ == 0) return;
    visit(rangeOf(lo, hi), nextStamp(), f);
}

template <class F, class D>
void ShapeGrid::along(glm::vec2 o, glm::vec2 d, float len, float r, F&& f, D&& done) {
    if (count_ == 0) return;
    const uint32_t stamp = nextStamp();
    // Clip the path to the occupied cells grown by r, so endless casts end.
    glm::vec2 bmin = glm::vec2(float(bounds_.x0), float(bounds_.y0)) * kCell - r;
    glm::vec2 bmax = glm::vec2(float(bounds_.x1 + 1), float(bounds_.y1 + 1)) * kCell + r;
    float t0 = 0, t1 = len;
    for (int i = 0; i < 2; ++i) {
        if (d[i] == 0) {
            if (o[i] < bmin[i] || o[i] > bmax[i]) t1 = -1;
            continue;
        }
        float a = (bmin[i] - o[i]) / d[i], b = (bmax[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a), t1 = std::min(t1, b);
    }
    if (t0 > t1) {
        // Only the large shapes can be met.
        Range none{1, 1, 0, 0};
        visit(none, stamp, f);
        return;
    }
    // Pieces of one cell: each piece's box, grown by r, is looked at whole.
    const int pieces = std::max(1, int(std::ceil((t1 - t0) / kCell)));
    for (int k = 0; k < pieces; ++k) {
        float s0 = t0 + (t1 - t0) * float(k) / float(pieces);
        float s1 = t0 + (t1 - t0) * float(k + 1) / float(pieces);
        glm::vec2 a = o + d * s0, b = o + d * s1;
        if (!visit(rangeOf(glm::min(a, b) - r, glm::max(a, b) + r), stamp, f)) return;
        if (done(s1)) return;
    }
}

} // namespace tvx::detail
