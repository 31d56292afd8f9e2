/*
 * Checks two containers keyed by cell: CellIndex, built once from a list and numbering its
 * distinct cells, and CellTable, which changes through inserts and erases. The first is held
 * against ids written out by hand, the second against a std::map that gets the same operations
 * from a fixed random seed.
 */
#include <map>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "level/CellIndex.h"
#include "level/CellTable.h"
#include "platform/Random.h"

using Tolvex::CellIndex;
using Tolvex::CellTable;
using tvx::Cell;

namespace {

TEST(CellIndex, NumbersDistinctCellsInOrderOfFirstAppearanceInBothModes) {
    // Packed cells use the array; two far-apart cells, or cells on two layers, the hash.
    const std::vector<std::vector<Cell>> lists = {
        {{3, 4, 0}, {1, 1, 0}, {3, 4, 0}, {2, 1, 0}},
        {{3, 4, 0}, {1000000, -900000, 0}, {3, 4, 0}, {-7, 2, 0}},
        {{3, 4, 0}, {3, 4, 1}, {3, 4, 0}, {0, 0, 0}},
    };
    for (const auto& list : lists) {
        const CellIndex index(list);
        EXPECT_EQ(index.distinctCount(), 3u);
        // In each list the third cell repeats the first and takes id 0 again, so the fourth cell
        // is the third distinct one and gets 2.
        EXPECT_EQ(index.entryIds(), (std::vector<int>{0, 1, 0, 2}));
        for (size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(index.find(list[i]), index.entryIds()[i]);
        EXPECT_EQ(index.find({5, 5, 5}), CellIndex::npos);
        EXPECT_EQ(index.find({2, 4, 0}), CellIndex::npos); // inside the box, not in the list
    }
    EXPECT_EQ(CellIndex(std::vector<Cell>{}).find({0, 0, 0}), CellIndex::npos);
}

TEST(CellTable, AgreesWithAnOrderedMapThroughInsertsAndErases) {
    tvx::Rng rng(5);
    CellTable<float> table;
    std::map<std::tuple<int, int, int>, float> expected;
    // There are at most 81 x 81 = 6561 different cells for 20000 steps, so cells must come up
    // again and duplicates get exercised.
    for (int step = 0; step < 20000; ++step) {
        const Cell c{rng.range(-40, 40), rng.range(-40, 40), 0};
        const auto key = std::tuple{c.x, c.y, c.z};
        if (rng.range(0, 3) == 0) {
            EXPECT_EQ(table.erase(c), expected.erase(key) == 1);
        } else {
            const float v = float(step);
            // A key already present keeps its old value and emplace reports false, so a stored
            // value is the step of the first insert since the last erase.
            const bool added = table.emplace(c, v).second;
            EXPECT_EQ(added, expected.emplace(key, v).second);
        }
    }
    EXPECT_EQ(table.size(), expected.size());
    for (const auto& [k, v] : expected) {
        const float* got = table.find({std::get<0>(k), std::get<1>(k), std::get<2>(k)});
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(*got, v);
    }
    size_t seen = 0;
    table.forEach([&](Cell, float) { ++seen; });
    EXPECT_EQ(seen, expected.size());
}

} // namespace
