#pragma once
// The cellular method's map: a width x height array of ints indexed [x, y]
// (1 = wall, 0 = floor). Stored column by column, the order the builder walks it.
#include <vector>

namespace Tolvex {

struct IntArray2D {
    int width = 0;
    int height = 0;
    std::vector<int> values;

    IntArray2D() = default;
    IntArray2D(int w, int h) : width(w), height(h), values(size_t(w) * size_t(h), 0) {}

    int& at(int x, int y) { return values[size_t(x) * size_t(height) + size_t(y)]; }
    int at(int x, int y) const { return values[size_t(x) * size_t(height) + size_t(y)]; }
    bool operator==(const IntArray2D&) const = default;
};

} // namespace Tolvex
