#pragma once
// A list of integer cells with reference semantics: copies of a CellList name the
// same list. The surface table's rows, the generator's wallTiles/CreatedTiles and
// each extra surface's cell list must be one and the same list, so that taking a
// cell out of a row takes it out of its owner too.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/TileMap.h"

namespace Tolvex {

using tvx::Cell;

class CellList {
  public:
    // A new, empty list of its own.
    CellList() : cells_(std::make_shared<std::vector<Cell>>()) {}
    CellList(std::initializer_list<Cell> cells) : cells_(std::make_shared<std::vector<Cell>>(cells)) {}
    explicit CellList(std::vector<Cell> cells)
        : cells_(std::make_shared<std::vector<Cell>>(std::move(cells))) {}

    // The cells themselves, for bulk work.
    std::vector<Cell>& cells() { return *cells_; }
    const std::vector<Cell>& cells() const { return *cells_; }

    size_t size() const { return cells_->size(); }
    int count() const { return int(cells_->size()); }
    bool empty() const { return cells_->empty(); }
    Cell& operator[](size_t i) { return (*cells_)[i]; }
    const Cell& operator[](size_t i) const { return (*cells_)[i]; }
    void push_back(Cell c) { cells_->push_back(c); }
    void clear() { cells_->clear(); }
    auto begin() { return cells_->begin(); }
    auto end() { return cells_->end(); }
    auto begin() const { return cells_->cbegin(); }
    auto end() const { return cells_->cend(); }

    // Linear membership and first-occurrence removal, for the occasional single
    // cell; bulk work goes through CellIndex.
    bool contains(Cell c) const;
    bool remove(Cell c);

    // Whether both name the same list (not merely equal contents).
    bool sameList(const CellList& other) const { return cells_ == other.cells_; }
    // Equal contents, in order.
    bool operator==(const CellList& other) const { return *cells_ == *other.cells_; }

  private:
    std::shared_ptr<std::vector<Cell>> cells_;
};

} // namespace Tolvex
