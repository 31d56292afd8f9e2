#pragma once
// Fast cell look-ups for the level builder. Levels hold hundreds of thousands of
// cells and the builder asks "is this cell in that list?" for every one of them,
// so the lists get an index instead of a scan.
//
//   CellHashMap  grows as cells are added (the random walk's visited cells).
//   CellIndex    built once from a list: numbers its distinct cells in order of
//                first appearance; cells packed in a box are found by one array
//                read, scattered ones by hashing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "level/CellTable.h"
#include "platform/TileMap.h"

namespace Tolvex {

using tvx::Cell;

class CellHashMap {
  public:
    static constexpr int npos = -1;

    void reserve(size_t n) { table_.reserve(n); }
    void clear() { table_.clear(); }
    size_t size() const { return table_.size(); }

    // The id of c, or npos.
    int find(Cell c) const {
        const int* id = table_.find(c);
        return id ? *id : npos;
    }
    bool contains(Cell c) const { return table_.contains(c); }
    // Adds c with the next id when absent. Returns (id, whether it was added).
    std::pair<int, bool> insert(Cell c) {
        auto [id, added] = table_.emplace(c, int(table_.size()));
        return {*id, added};
    }

  private:
    CellTable<int> table_;
};

class CellIndex {
  public:
    static constexpr int npos = -1;

    CellIndex() = default;
    explicit CellIndex(std::span<const Cell> cells) { build(cells); }
    // With `lookupOnly`, only find() and contains() answer: distinct() and
    // entryIds() stay empty, which saves 16 bytes a cell.
    void build(std::span<const Cell> cells, bool lookupOnly = false);

    // The id (0 .. distinctCount()-1) of c, or npos when c is not in the list.
    int find(Cell c) const {
        if (dense_) {
            if (c.z != z_) return npos;
            const int64_t x = int64_t(c.x) - minX_, y = int64_t(c.y) - minY_;
            if (x < 0 || y < 0 || x >= width_ || y >= height_) return npos;
            return grid_[size_t(y * width_ + x)];
        }
        return hashed_.find(c);
    }
    bool contains(Cell c) const { return find(c) != npos; }
    // Whether look-ups read an array over the cells' box (rather than hash).
    bool dense() const { return dense_; }
    size_t distinctCount() const { return distinctCount_; }
    // The distinct cells, by id.
    const std::vector<Cell>& distinct() const { return distinct_; }
    // For each entry of the list given to build(), the id of its cell.
    const std::vector<int>& entryIds() const { return entryIds_; }

  private:
    bool dense_ = false;
    int z_ = 0;
    int64_t minX_ = 0, minY_ = 0, width_ = 0, height_ = 0;
    std::vector<int> grid_;
    CellHashMap hashed_;
    std::vector<Cell> distinct_;
    std::vector<int> entryIds_;
    size_t distinctCount_ = 0;
};

} // namespace Tolvex
