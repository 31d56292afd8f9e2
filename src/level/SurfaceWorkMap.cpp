/*
 * Lays the cells of a target surface out so that a smoothing pass can sum each cell's eight
 * neighbours without key look-ups. The layout takes one of two forms, a bordered box for dense
 * cells or stored neighbour ids for the rest, and the summing pass tells them apart by whether
 * paddedPos is empty.
 */
#include "level/SurfaceWorkMap.h"

#include <algorithm>

namespace Tolvex {

SurfaceWorkMap SurfaceWorkMap::over(const CellList& target) {
    auto layout = std::make_shared<Layout>();
    bool flatAlready = true;
    for (const Cell& c : target)
        flatAlready = flatAlready && c.z == 0;
    if (flatAlready) {
        layout->keys.build(target.cells());
    } else {
        std::vector<Cell> flat;
        flat.reserve(target.size());
        for (const Cell& c : target)
            flat.push_back({c.x, c.y, 0});
        layout->keys.build(flat);
    }

    // A key's id is its place in this list, and paddedPos, neighbours and values all share that
    // order.
    const std::vector<Cell>& keys = layout->keys.distinct();
    if (layout->keys.dense() && !keys.empty()) {
        int minX = keys[0].x, maxX = minX, minY = keys[0].y, maxY = minY;
        for (const Cell& c : keys) {
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        }
        // One of the 3 makes the range inclusive, two are the border. Keys (0, 0) and (0, 1) give
        // w = 3, h = 4 and land at 5 and 6. The product must fit the 32-bit positions.
        const int64_t w = int64_t(maxX) - minX + 3, h = int64_t(maxY) - minY + 3;
        if (w * h < int64_t(UINT32_MAX)) {
            layout->paddedWidth = w, layout->paddedHeight = h;
            layout->paddedPos.resize(keys.size());
            for (size_t k = 0; k < keys.size(); ++k)
                layout->paddedPos[k] =
                    uint32_t((int64_t(keys[k].x) - minX + 1) * h + (int64_t(keys[k].y) - minY + 1));
        }
    }
    if (layout->paddedPos.empty()) layout->neighbours.resize(keys.size());
    for (size_t k = 0; k < keys.size() && layout->paddedPos.empty(); ++k) {
        const Cell p = keys[k];
        int n = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0)
                    layout->neighbours[k][size_t(n++)] = layout->keys.find({p.x + dx, p.y + dy, 0});
    }

    SurfaceWorkMap m;
    m.values.assign(keys.size(), 0);
    m.layout = std::move(layout);
    return m;
}

// `sums` must not be the same vector as `values`, since it is zeroed before `values` is read.
void SurfaceWorkMap::Layout::neighbourSums(const std::vector<int>& values, std::vector<int>& sums) const {
    sums.assign(values.size(), 0);
    if (!paddedPos.empty()) {
        // Cells off the target stay 0 in the box, as absent neighbours count.
        std::vector<int> box(size_t(paddedWidth) * size_t(paddedHeight), 0);
        for (size_t k = 0; k < values.size(); ++k)
            box[paddedPos[k]] = values[k];
        const size_t h = size_t(paddedHeight);
        for (size_t k = 0; k < values.size(); ++k) {
            // Columns are h entries long, so x - 1 and x + 1 lie h before and after. The border
            // keeps these reads inside the box.
            const int* mid = &box[paddedPos[k]];
            const int* left = mid - h;
            const int* right = mid + h;
            sums[k] = left[-1] + left[0] + left[1] + mid[-1] + mid[1] + right[-1] + right[0] + right[1];
        }
        return;
    }
    for (size_t k = 0; k < values.size(); ++k)
        for (int id : neighbours[k])
            if (id != CellIndex::npos) sums[k] += values[size_t(id)];
}

} // namespace Tolvex
