#pragma once
// Remaining health by wall cell. A level's walls fill most of their bounding
// box, so the cells given at once lie in a flat array over that box (four bytes
// and a bit per cell, where a hash table spends forty); cells added later, or
// spread too thin for an array, go to a hash table.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "level/CellTable.h"
#include "platform/TileMap.h"

namespace Tolvex {

class WallHealthMap {
  public:
    using Cell = tvx::Cell;

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear();
    // Every one of `cells` at `health` (a cell given twice counts once).
    void assign(std::span<const Cell> cells, float health);

    float* find(Cell c) {
        const size_t i = slot(c);
        if (i != npos) return present_[i] ? &values_[i] : nullptr;
        return spread_.find(c);
    }
    const float* find(Cell c) const { return const_cast<WallHealthMap*>(this)->find(c); }
    bool contains(Cell c) const { return find(c) != nullptr; }
    // The health of c; c must be present.
    float at(Cell c) const { return *find(c); }
    // Adds c with v when absent. Returns the stored value and whether it was added.
    std::pair<float*, bool> emplace(Cell c, float v);
    bool erase(Cell c);

  private:
    static constexpr size_t npos = size_t(-1);
    size_t slot(Cell c) const {
        if (c.z != z_) return npos;
        const int64_t x = int64_t(c.x) - minX_, y = int64_t(c.y) - minY_;
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return npos;
        return size_t(y * width_ + x);
    }

    int z_ = 0;
    int64_t minX_ = 0, minY_ = 0, width_ = 0, height_ = 0;
    std::vector<float> values_;
    std::vector<bool> present_;
    CellTable<float> spread_;
    size_t size_ = 0;
};

} // namespace Tolvex
