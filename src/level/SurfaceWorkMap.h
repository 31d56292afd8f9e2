#pragma once
// The working map of one extra surface: a value (1 member, 0 not) for each cell
// of its target surface. The cells and their neighbour links are worked out once
// per surface and shared by every smoothing pass, so a pass is a walk over
// arrays rather than eight keyed look-ups per cell.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "level/CellIndex.h"
#include "level/CellList.h"

namespace Tolvex {

struct SurfaceWorkMap {
    struct Layout {
        CellIndex keys; // the target's cells, flattened to z = 0
        // Where the keys fill their box (CellIndex::dense), each key's place in
        // that box grown by a border of one cell, column by column (the order
        // the cave lists its cells) `paddedHeight` high: a pass spreads the
        // values over the box and reads each key's eight neighbours at fixed
        // offsets. Otherwise `neighbours` holds the ids of the eight
        // surrounding keys, npos when absent.
        std::vector<uint32_t> paddedPos;
        int64_t paddedWidth = 0, paddedHeight = 0;
        std::vector<std::array<int, 8>> neighbours;

        // For each key, the sum of `values` over the keys around it.
        void neighbourSums(const std::vector<int>& values, std::vector<int>& sums) const;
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
