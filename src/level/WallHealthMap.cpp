/*
 * Keeps health per cell in a flat array over a box, with a hash table for cells outside it. The
 * box is fixed when the whole map is assigned, and from then on slot() alone decides which store a
 * cell belongs to, so a cell is never in both.
 */
#include "level/WallHealthMap.h"

#include <algorithm>
#include <limits>

namespace Tolvex {

void WallHealthMap::clear() {
    z_ = 0;
    minX_ = minY_ = width_ = height_ = 0;
    values_ = {};
    present_ = {};
    spread_.clear();
    size_ = 0;
}

void WallHealthMap::assign(std::span<const Cell> cells, float health) {
    clear();
    if (cells.empty()) return;
    int minX = std::numeric_limits<int>::max(), minY = minX;
    int maxX = std::numeric_limits<int>::min(), maxY = maxX;
    bool oneLayer = true;
    for (const Cell& c : cells) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
        oneLayer = oneLayer && c.z == cells[0].z;
    }
    // Small boxes take the array however thin they are: 100 cells in a 64 by 64 box pass, as 4096
    // is allowed.
    const int64_t w = int64_t(maxX) - minX + 1, h = int64_t(maxY) - minY + 1;
    // The array wins while the cells fill a quarter of their box or more.
    if (oneLayer && w * h <= std::max<int64_t>(4096, int64_t(cells.size()) * 4)) {
        z_ = cells[0].z;
        minX_ = minX, minY_ = minY, width_ = w, height_ = h;
        values_.assign(size_t(w * h), 0.0f);
        present_.assign(size_t(w * h), false);
    } else {
        // The box keeps its zero width here, so slot() sends every cell to the table.
        spread_.reserve(cells.size());
    }
    for (const Cell& c : cells)
        emplace(c, health);
}

std::pair<float*, bool> WallHealthMap::emplace(Cell c, float v) {
    const size_t i = slot(c);
    if (i == npos) {
        auto added = spread_.emplace(c, v);
        if (added.second) ++size_;
        return added;
    }
    // A cell already present keeps its old value; `v` is ignored.
    if (present_[i]) return {&values_[i], false};
    present_[i] = true;
    values_[i] = v;
    ++size_;
    return {&values_[i], true};
}

bool WallHealthMap::erase(Cell c) {
    const size_t i = slot(c);
    if (i == npos) {
        if (!spread_.erase(c)) return false;
    } else {
        if (!present_[i]) return false;
        // The old value stays in values_, but find() goes by this flag and emplace() overwrites
        // it.
        present_[i] = false;
    }
    --size_;
    return true;
}

} // namespace Tolvex
