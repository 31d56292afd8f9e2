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
        CellIndex keys;                             // the target's cells, flattened to z = 0
        std::vector<std::array<int, 8>> neighbours; // ids of the eight surrounding keys, npos when absent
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
