/*
 * Files collider shapes under the grid cells their boxes cover, with very wide ones on a separate
 * list. Placing a shape turns its box into a cell range and stops there if the range is unchanged;
 * otherwise the shape is unlinked and linked anew. Each record carries its own range and flags, so
 * unlinking finds the same lists that linking filled.
 */
#include "physics/ShapeGrid.h"

#include "physics/Records.h"

namespace tvx::detail {

ShapeGrid::Range ShapeGrid::rangeOf(glm::vec2 lo, glm::vec2 hi) {
    // Clamped in float first, so far-away or endless boxes do not overflow.
    auto cell = [](float v) { return int(std::floor(std::clamp(v / kCell, -1e9f, 1e9f))); };
    // Rounded down, not toward zero: with 64-unit cells, -1 falls in cell -1 and 63 in cell 0.
    return {cell(lo.x), cell(lo.y), cell(hi.x), cell(hi.y)};
}

uint32_t ShapeGrid::nextStamp() {
    if (++stamp_ == 0) {
        // Wrapped: clear every mark so no shape looks visited.
        for (auto& [k, list] : cells_)
            for (ColliderRec* r : list)
                r->gridStamp = 0;
        for (ColliderRec* r : large_)
            r->gridStamp = 0;
        // Zero is the mark of a record not yet visited, so it is never handed out as a stamp.
        stamp_ = 1;
    }
    return stamp_;
}

void ShapeGrid::place(ColliderRec& r, glm::vec2 lo, glm::vec2 hi) {
    // Written negated so that a NaN bound, which fails every comparison, takes the shape out just
    // as an inverted box does.
    if (!(lo.x <= hi.x) || !(lo.y <= hi.y)) {
        remove(r);
        return;
    }
    Range g = rangeOf(lo, hi);
    if (r.inGrid && g.x0 == r.grid[0] && g.y0 == r.grid[1] && g.x1 == r.grid[2] && g.y1 == r.grid[3]) return;
    remove(r);
    link(r, g);
}

void ShapeGrid::link(ColliderRec& r, const Range& g) {
    r.inGrid = true;
    r.grid[0] = g.x0, r.grid[1] = g.y0, r.grid[2] = g.x1, r.grid[3] = g.y1;
    ++count_;
    // Needs 64 bits, since a clamped range can be about 2e9 cells wide. A range of 4 by 4 cells
    // still goes into cells; 5 by 4 goes on the large list.
    const int64_t cells = (int64_t(g.x1) - g.x0 + 1) * (int64_t(g.y1) - g.y0 + 1);
    r.gridLarge = cells > kMaxCells;
    if (r.gridLarge) {
        large_.push_back(&r);
        return;
    }
    // Inverted bounds mean no cell was filled yet; merging with them would wrongly stretch the
    // bounds to cell 0.
    if (bounds_.x0 > bounds_.x1) bounds_ = g;
    bounds_.x0 = std::min(bounds_.x0, g.x0), bounds_.y0 = std::min(bounds_.y0, g.y0);
    bounds_.x1 = std::max(bounds_.x1, g.x1), bounds_.y1 = std::max(bounds_.y1, g.y1);
    for (int y = g.y0; y <= g.y1; ++y)
        for (int x = g.x0; x <= g.x1; ++x)
            cells_[key(x, y)].push_back(&r);
}

void ShapeGrid::unlink(ColliderRec& r) {
    auto drop = [&](std::vector<ColliderRec*>& list) {
        // Order is kept: it decides which of two equal hits a query reports.
        auto it = std::find(list.begin(), list.end(), &r);
        if (it != list.end()) list.erase(it);
    };
    if (r.gridLarge) {
        drop(large_);
    } else {
        for (int y = r.grid[1]; y <= r.grid[3]; ++y)
            for (int x = r.grid[0]; x <= r.grid[2]; ++x) {
                auto it = cells_.find(key(x, y));
                if (it == cells_.end()) continue;
                drop(it->second); // an emptied cell keeps its list for the next shape
            }
    }
    r.inGrid = false;
    r.gridLarge = false;
    if (--count_ == 0 && cells_.size() > kKeptCells) {
        cells_ = {};
        bounds_ = Range{0, 0, -1, -1};
    }
}

void ShapeGrid::remove(ColliderRec& r) {
    if (r.inGrid) unlink(r);
}

} // namespace tvx::detail
