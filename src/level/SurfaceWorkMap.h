#pragma once
// The working map of one extra surface: a value (1 member, 0 not) for each cell
// of its target surface. The cells and their neighbour links are worked out once
// per surface and shared by every smoothing pass, so a pass is a walk over
// arrays rather than eight keyed look-ups per cell.
#include <array>
#include <memory>
#include <vector>

#include "level/CellIndex.h"
#include "level/CellList.h"

namespace Tolvex {

struct SurfaceWorkMap {
    struct Layout {
        CellIndex keys; // the target's cells, flattened to z = 0
        // Ids of the eight surrounding keys, npos when absent; worked out only
        // for hashed keys (an array index answers a neighbour by one read, and
        // 32 bytes a cell would be the largest part of the build's memory).
        std::vector<std::array<int, 8>> neighbours;

        // The sum of `values` over the keys around key k.
        int neighbourSum(size_t k, const std::vector<int>& values) const {
            int n = 0;
            if (keys.dense()) {
                const Cell p = keys.distinct()[k];
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        if (dx != 0 || dy != 0)
                            if (const int id = keys.find({p.x + dx, p.y + dy, 0}); id != CellIndex::npos)
                                n += values[size_t(id)];
                return n;
            }
            for (int id : neighbours[k])
                if (id != CellIndex::npos) n += values[size_t(id)];
            return n;
        }
    };

    // Lays the map out over the cells of `target`, every value 0.
    static SurfaceWorkMap over(const CellList& target);

    std::shared_ptr<const Layout> layout;
    std::vector<int> values; // by key id

    // The value under c (z ignored), or npos when c is not a key.
    int valueAt(Cell c) const {
        const int id = layout ? layout->keys.find({c.x, c.y, 0}) : CellIndex::npos;
        return id == CellIndex::npos ? CellIndex::npos : values[size_t(id)];
    }
    size_t keyCount() const { return values.size(); }
};

} // namespace Tolvex
