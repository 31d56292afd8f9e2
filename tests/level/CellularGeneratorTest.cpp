/*
 * Checks the cave build: a random fill of walls and floor, smoothed by a number of passes, then
 * painted as tiles and kept as wall and ground lists. A test sets the parameters through
 * cellular(), runs StartGenerating() and reads the generator's lists, map or bounds. Extreme
 * settings have results that can be counted by hand; random ones are compared with
 * levelref::cellular run from the same seed.
 */
#include <algorithm>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "../../bench/LevelReference.h"
#include "level/LevelFixture.h"

using namespace leveltest;
using tvx::Cell;

namespace {

class CellularGenerator : public LevelFixture {};

std::set<std::tuple<int, int, int>> asSet(const std::vector<Cell>& v) {
    std::set<std::tuple<int, int, int>> s;
    for (const Cell& c : v)
        s.insert({c.x, c.y, c.z});
    return s;
}

TEST_F(CellularGenerator, MapIndexZeroIsTheTopRightCellAndTheLevelLiesAroundTheOrigin) {
    cellular(4, 4, 101, 0, 0, 0); // every draw (1..100) is below 101: all walls
    gen->StartGenerating();
    const auto& w = gen->wallTiles.cells();
    ASSERT_EQ(w.size(), 16u);
    // Map index i on a side of n lies at cell n / 2 - i, in whole numbers: a side of 4 runs from 2
    // down to -1, a side of 5 from 2 down to -2.
    EXPECT_EQ(w.front(), Cell(2, 2, 0));
    EXPECT_EQ(w[1], Cell(2, 1, 0)); // y is the inner loop
    EXPECT_EQ(w[4], Cell(1, 2, 0));
    EXPECT_EQ(w.back(), Cell(-1, -1, 0));
    EXPECT_TRUE(gen->CreatedTiles.empty());

    cellular(5, 5, 101, 0, 0, 0);
    gen->StartGenerating();
    EXPECT_EQ(gen->wallTiles.cells().front(), Cell(2, 2, 0));
    EXPECT_EQ(gen->wallTiles.cells().back(), Cell(-2, -2, 0));
}

TEST_F(CellularGenerator, WallChanceZeroOrOneStartsAllFloorAndOnePassWallsTheBorder) {
    // A cell starts as wall when its draw is below the chance, and the lowest draw is 1, so a
    // chance of 1 gives no more walls than 0.
    for (int chance : {0, 1}) {
        cellular(6, 5, chance, 2, 3, 0);
        gen->StartGenerating();
        EXPECT_TRUE(gen->wallTiles.empty()) << chance;
        EXPECT_EQ(gen->CreatedTiles.size(), 30u);

        // Edge cells see 3 outside walls, corners 5: both exceed filled = 2.
        cellular(6, 5, chance, 2, 3, 1);
        gen->StartGenerating();
        const auto& m = *gen->map;
        for (int x = 0; x < 6; ++x)
            for (int y = 0; y < 5; ++y) {
                // The inner cells stay floor only if a pass counts walls in the map as it was
                // before the pass. Counting walls just made, in a scan from the corner, cell 1,1
                // would see four and turn to wall too.
                const bool border = x == 0 || y == 0 || x == 5 || y == 4;
                EXPECT_EQ(m.at(x, y), border ? 1 : 0) << x << "," << y;
            }
        // Of 6 x 5 = 30 cells the inner 4 x 3 = 12 stay floor, which leaves 18 on the border.
        EXPECT_EQ(gen->wallTiles.size(), 18u);
        EXPECT_EQ(gen->CreatedTiles.size(), 12u);
    }
}

TEST_F(CellularGenerator, ThresholdsAtTheirExtremes) {
    // filled 8: no floor cell can have more than 8 wall neighbours.
    cellular(20, 20, 50, 8, 9, 1);
    gen->StartGenerating();
    EXPECT_TRUE(gen->wallTiles.empty()); // and empty 9 lets no wall survive

    // empty 1: a wall survives with any wall neighbour or the edge; with all
    // walls to start, every wall survives.
    cellular(20, 20, 101, 8, 1, 3);
    gen->StartGenerating();
    EXPECT_EQ(gen->wallTiles.size(), 400u);
}

TEST_F(CellularGenerator, RepeatCountZeroPaintsTheRawRandomFill) {
    // Zero passes work when StartGenerating() is called directly; the start-up check accepts only
    // 1 to 100.
    cellular(13, 9, 45, 4, 4, 0);
    tvx::Random::seed(77);
    gen->StartGenerating();
    // Build and reference draw from the same random stream, so it is set back before the second
    // run. A draw added to, dropped from or moved within the build makes these comparisons fail.
    tvx::Random::seed(77);
    const levelref::Cellular ref = levelref::cellular(13, 9, 45, 4, 4, 0);
    EXPECT_EQ(cells(gen->wallTiles), ref.walls);
    EXPECT_EQ(cells(gen->CreatedTiles), ref.ground);
}

TEST_F(CellularGenerator, MatchesTheStraightforwardBuildForSeveralSeedsAndSizes) {
    for (auto [w, h, seed] : {std::tuple{40, 30, 1}, {31, 47, 2}, {1, 9, 3}, {64, 64, 4}}) {
        cellular(w, h, 47, 4, 4, 4);
        tvx::Random::seed(uint64_t(seed));
        gen->StartGenerating();
        tvx::Random::seed(uint64_t(seed));
        const levelref::Cellular ref = levelref::cellular(w, h, 47, 4, 4, 4);
        EXPECT_EQ(cells(gen->wallTiles), ref.walls) << w << "x" << h;
        EXPECT_EQ(cells(gen->CreatedTiles), ref.ground) << w << "x" << h;
    }
}

TEST_F(CellularGenerator, EveryCellIsEitherWallOrGroundAndTheMapsAgree) {
    cellular(30, 25, 45, 4, 4, 5);
    gen->StartGenerating();
    const auto wallSet = asSet(gen->wallTiles.cells());
    const auto groundSet = asSet(gen->CreatedTiles.cells());
    // 30 x 25 = 750. The sum alone would also hold with one cell in both sets and another in
    // neither, hence the check that follows.
    EXPECT_EQ(wallSet.size() + groundSet.size(), 750u);
    for (const auto& c : wallSet)
        EXPECT_FALSE(groundSet.count(c));
    EXPECT_EQ(walls->tileCount(), wallSet.size());
    EXPECT_EQ(ground->tileCount(), groundSet.size());
    for (const Cell& c : gen->wallTiles) {
        EXPECT_EQ(walls->getTile(c), wallTile);
        EXPECT_EQ(ground->getTile(c), nullptr);
    }
    for (const Cell& c : gen->CreatedTiles)
        EXPECT_EQ(ground->getTile(c), floorTile);
}

TEST_F(CellularGenerator, BoundsComeFromTheGroundCells) {
    cellular(10, 8, 0, 8, 8, 0); // all floor: cells x -4..5, y -3..4
    gen->MapProperties.ExtraWallsX = 6;
    gen->MapProperties.ExtraWallsY = 2;
    gen->StartGenerating();
    EXPECT_EQ(gen->lowestPos, Cell(-4, -3, 0));
    EXPECT_EQ(gen->heighestPos, Cell(5, 4, 0));
    // Bounds are the low corners of the extreme cells at 16 units a cell: -4 x 16 = -64 and 5 x 16
    // = 80, so the maximum is not the far edge of the last cell.
    EXPECT_FLOAT_EQ(gen->minimumX, -64);
    EXPECT_FLOAT_EQ(gen->maximumX, 80);
    EXPECT_FLOAT_EQ(gen->minimumY, -48);
    EXPECT_FLOAT_EQ(gen->maximumY, 64);
    // The amounts are differences of the bound cells, 5 - (-4) = 9 for ten columns, plus the extra
    // walls.
    EXPECT_EQ(gen->xAmount, 9 + 6);
    EXPECT_EQ(gen->yAmount, 7 + 2);
}

TEST_F(CellularGenerator, AnEmptyMapBuildsNothingAndKeepsTheOriginAsBounds) {
    cellular(0, 7, 50, 4, 4, 3);
    gen->StartGenerating();
    EXPECT_TRUE(gen->wallTiles.empty());
    EXPECT_TRUE(gen->CreatedTiles.empty());
    EXPECT_EQ(gen->lowestPos, Cell(0, 0, 0));
    EXPECT_EQ(gen->heighestPos, Cell(0, 0, 0));
    EXPECT_FLOAT_EQ(gen->minimumX, 0);
    EXPECT_FLOAT_EQ(gen->maximumY, 0);
}

TEST_F(CellularGenerator, ANegativeSideIsRefusedWithAMessage) {
    cellular(-3, 7, 50, 4, 4, 3);
    gen->StartGenerating();
    EXPECT_TRUE(logMentions("MapProperties.tileMapSize (-3, 7)"));
    EXPECT_FALSE(gen->map.has_value());
}

} // namespace
