/*
 * Scans the shared vector from the front to test for or erase one cell.
 */
#include "level/CellList.h"

#include <algorithm>

namespace Tolvex {

bool CellList::contains(Cell c) const {
    return std::find(cells_->begin(), cells_->end(), c) != cells_->end();
}

bool CellList::remove(Cell c) {
    auto it = std::find(cells_->begin(), cells_->end(), c);
    if (it == cells_->end()) return false;
    // Later cells shift down in order, and further duplicates of c stay.
    cells_->erase(it);
    return true;
}

} // namespace Tolvex
