#include "level/CellIndex.h"

#include <algorithm>
#include <limits>

namespace Tolvex {

void CellIndex::build(std::span<const Cell> cells, bool lookupOnly) {
    dense_ = false;
    grid_.clear();
    hashed_.clear();
    distinct_.clear();
    entryIds_.clear();
    distinctCount_ = 0;
    if (!lookupOnly) entryIds_.reserve(cells.size());

    // A box is worth an array when the cells fill a sixteenth of it or more:
    // a slot costs 4 bytes, a hashed cell 40 or more. A few scattered cells (or
    // cells on several layers) go to the hash instead.
    if (!cells.empty()) {
        int minX = std::numeric_limits<int>::max(), minY = minX;
        int maxX = std::numeric_limits<int>::min(), maxY = maxX;
        bool oneLayer = true;
        const int z = cells[0].z;
        for (const Cell& c : cells) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
            oneLayer = oneLayer && c.z == z;
        }
        const int64_t w = int64_t(maxX) - minX + 1, h = int64_t(maxY) - minY + 1;
        const int64_t area = w * h;
        if (oneLayer && area <= std::max<int64_t>(4096, int64_t(cells.size()) * 16)) {
            dense_ = true;
            z_ = z;
            minX_ = minX;
            minY_ = minY;
            width_ = w;
            height_ = h;
            grid_.assign(size_t(area), npos);
        }
    }

    if (dense_) {
        for (const Cell& c : cells) {
            int& slot = grid_[size_t((int64_t(c.y) - minY_) * width_ + (int64_t(c.x) - minX_))];
            if (slot == npos) {
                slot = int(distinctCount_++);
                if (!lookupOnly) distinct_.push_back(c);
            }
            if (!lookupOnly) entryIds_.push_back(slot);
        }
    } else {
        hashed_.reserve(cells.size());
        for (const Cell& c : cells) {
            auto [id, added] = hashed_.insert(c);
            if (added) {
                ++distinctCount_;
                if (!lookupOnly) distinct_.push_back(c);
            }
            if (!lookupOnly) entryIds_.push_back(id);
        }
    }
}

} // namespace Tolvex
