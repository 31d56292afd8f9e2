/*
 * Runs the random walk generator with hand-picked chances and compares floor cells, wall cells,
 * bounds and painted maps with known results. A walk records the cursor's cell, then moves it by
 * one random draw, until enough distinct cells exist; walls then fill the remaining cells of a box
 * around them. The outcome rests on tvx::Random, so a comparison with levelref::randomWalk or with
 * a second build needs the same seed before each run.
 */
#include <gtest/gtest.h>

#include "../../bench/LevelReference.h"
#include "level/LevelFixture.h"

using namespace leveltest;
using tvx::Cell;

namespace {

class RandomWalkGenerator : public LevelFixture {};

// The box is half open: 4 extra cells put two on each side, so x and y run from -2 up to but not
// including 2, and 4 * 4 cells less one floor cell leave 15 walls.
TEST_F(RandomWalkGenerator, OneTileWithFourExtraWallsGivesFifteenWalls) {
    walk(1, 0.25f, 0.5f, 0.75f, 4, 4);
    gen->StartGenerating();
    EXPECT_EQ(cells(gen->CreatedTiles), std::vector<Cell>{Cell(0, 0, 0)});
    std::vector<Cell> expected;
    for (int x = -2; x <= 1; ++x)
        for (int y = -2; y <= 1; ++y)
            if (x != 0 || y != 0) expected.push_back({x, y, 0});
    EXPECT_EQ(cells(gen->wallTiles), expected);
    EXPECT_EQ(walls->tileCount(), 15u);
    EXPECT_EQ(ground->getTile({0, 0, 0}), floorTile);
    EXPECT_EQ(gen->xAmount, 4);
    EXPECT_EQ(gen->yAmount, 4);
}

// No draw is below 0, so each step falls through to left. The cursor also moves after the fifth
// cell is recorded, from -4 to -5.
TEST_F(RandomWalkGenerator, AllChancesZeroWalksLeftAndTheCursorEndsOneStepBeyond) {
    walk(5, 0, 0, 0, 0, 0);
    gen->StartGenerating();
    EXPECT_EQ(cells(gen->CreatedTiles),
              (std::vector<Cell>{{0, 0, 0}, {-1, 0, 0}, {-2, 0, 0}, {-3, 0, 0}, {-4, 0, 0}}));
    EXPECT_EQ(generatorObject->position(), glm::vec3(-5, 0, 0));
    // No cell was revisited, so the step count stayed at the amount asked for.
    EXPECT_EQ(gen->_oldGenProperties.TileAmount, 5);
}

TEST_F(RandomWalkGenerator, ChanceUpOneWalksUp) {
    walk(6, 1, 1, 1, 0, 0);
    gen->StartGenerating();
    // Only a draw of exactly 1 would go left; the draws of this seed do not.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(gen->CreatedTiles[size_t(i)], Cell(0, i, 0));
}

// Up, right and down are tried in that order, left takes the rest, and a draw must be below a
// threshold to match. A draw of 0.5 against 0.25, 0.5 and 0.75 fails the first two and goes down.
TEST_F(RandomWalkGenerator, DirectionThresholdsAreCumulativeAndStrict) {
    struct Case {
        float r, up, right, down;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {0.1f, 0.25f, 0.5f, 0.75f, {0, 1, 0}},  {0.25f, 0.25f, 0.5f, 0.75f, {1, 0, 0}},
        {0.5f, 0.25f, 0.5f, 0.75f, {0, -1, 0}}, {0.75f, 0.25f, 0.5f, 0.75f, {-1, 0, 0}},
        {1.0f, 1.0f, 1.0f, 1.0f, {-1, 0, 0}},   {0.3f, 0.5f, 0.2f, 0.9f, {0, 1, 0}},
        {0.6f, 0.5f, 0.2f, 0.9f, {0, -1, 0}}, // right impossible: its threshold is below up's
    };
    for (const Case& c : cases) {
        walk(1, c.up, c.right, c.down, 0, 0);
        // CallMoveGen is driven directly here, without StartGenerating, so the new chances are
        // loaded by hand.
        gen->LoadParameters();
        generatorObject->setPosition({0, 0, 0});
        gen->CallMoveGen(c.r);
        EXPECT_EQ(generatorObject->position(), c.expected) << c.r;
    }
    gen->MoveGen(7); // not a direction: the cursor stays
    // This is where the last case, a step down, left the cursor.
    EXPECT_EQ(generatorObject->position(), glm::vec3(0, -1, 0));
}

// A step onto a known cell raises TileAmount, so the walk goes on until 12 distinct cells exist.
// Right shares its threshold with up, which is tried first, so right never matches.
TEST_F(RandomWalkGenerator, RevisitsAreNotRecordedAgainAndLengthenTheWalk) {
    walk(12, 0.5f, 0.5f, 1.0f, 2, 2); // up or down only: a walk on one column
    gen->StartGenerating();
    ASSERT_EQ(gen->CreatedTiles.size(), 12u);
    for (const Cell& c : gen->CreatedTiles)
        EXPECT_EQ(c.x, 0);
    EXPECT_GT(gen->_oldGenProperties.TileAmount, 12);
    // The reference replays the build above, so this has to be the seed that was in force when
    // that build began.
    tvx::Random::seed(20240611);
    const levelref::Walk ref = levelref::randomWalk(12, 0.5f, 0.5f, 1.0f, 2, 2);
    EXPECT_EQ(cells(gen->CreatedTiles), ref.floor);
    EXPECT_EQ(gen->_oldGenProperties.TileAmount, ref.steps);
    EXPECT_EQ(generatorObject->position(), ref.cursor);
}

// Not even the start cell is recorded.
TEST_F(RandomWalkGenerator, ANonPositiveTileAmountBuildsNothing) {
    for (int amount : {0, -3}) {
        walk(amount, 0.25f, 0.5f, 0.75f, 4, 4);
        gen->StartGenerating();
        EXPECT_TRUE(gen->CreatedTiles.empty());
        EXPECT_TRUE(gen->wallTiles.empty());
        EXPECT_EQ(walls->tileCount(), 0u);
        EXPECT_EQ(ground->tileCount(), 0u);
    }
}

// With nothing added, the box ends before the highest cell: a floor from x = -3 to x = 2 gives a
// width of 5, and no wall stands in column 2 or beyond.
TEST_F(RandomWalkGenerator, WithoutExtraWallsTheBoxStopsShortOfTheHighestColumnAndRow) {
    walk(40, 0.25f, 0.5f, 0.75f, 0, 0);
    gen->StartGenerating();
    const int minX = gen->lowestPos.x, minY = gen->lowestPos.y;
    const int maxX = gen->heighestPos.x, maxY = gen->heighestPos.y;
    for (const Cell& c : gen->wallTiles) {
        EXPECT_GE(c.x, minX);
        EXPECT_LT(c.x, maxX);
        EXPECT_GE(c.y, minY);
        EXPECT_LT(c.y, maxY);
    }
    EXPECT_EQ(gen->xAmount, maxX - minX);
    EXPECT_EQ(gen->yAmount, maxY - minY);
}

TEST_F(RandomWalkGenerator, MatchesTheStraightforwardBuildAndPaintsBothMaps) {
    for (uint64_t seed : {5u, 6u, 7u}) {
        walk(300, 0.25f, 0.5f, 0.75f, 6, 8);
        tvx::Random::seed(seed);
        gen->StartGenerating();
        // Seeded again so that the reference consumes the same draws as the build.
        tvx::Random::seed(seed);
        const levelref::Walk ref = levelref::randomWalk(300, 0.25f, 0.5f, 0.75f, 6, 8);
        EXPECT_EQ(cells(gen->CreatedTiles), ref.floor);
        EXPECT_EQ(cells(gen->wallTiles), ref.walls);
        EXPECT_EQ(gen->xAmount, ref.xAmount);
        EXPECT_EQ(gen->yAmount, ref.yAmount);
        // Equal counts in list and map mean that no wall cell is listed twice.
        EXPECT_EQ(walls->tileCount(), ref.walls.size());
        EXPECT_EQ(ground->tileCount(), ref.floor.size());
        EXPECT_EQ(gen->wTiles.size(), ref.walls.size());
        EXPECT_EQ(gen->gTiles.size(), ref.floor.size());
        for (const Cell& c : gen->wallTiles)
            EXPECT_EQ(ground->getTile(c), nullptr);
    }
}

// The 2 extra cells do not enter lowestPos or heighestPos. minimumX is in world units: cell -4
// times a cell width of 16 gives -64.
TEST_F(RandomWalkGenerator, TheBuildMovesLevelParentUpAndTheScanStartsFromZero) {
    walk(5, 0, 0, 0, 2, 2); // every cell at x <= 0
    gen->StartGenerating();
    ASSERT_TRUE(gen->parent);
    EXPECT_EQ(gen->parent->name(), "LevelParent");
    EXPECT_EQ(gen->parent->position(), glm::vec3(0, 0, 10));
    // maxX starts at 0 and (0, 0) is the first cell, so the maximum stays 0.
    EXPECT_EQ(gen->heighestPos, Cell(0, 0, 0));
    EXPECT_EQ(gen->lowestPos, Cell(-4, 0, 0));
    EXPECT_FLOAT_EQ(gen->maximumX, 0);
    EXPECT_FLOAT_EQ(gen->minimumX, -64);
}

// The second StartGenerating must give the same cells, which also requires a rebuild to replace
// the old lists and start from the same cell.
TEST_F(RandomWalkGenerator, TheWorldTileSizeHasNoEffect) {
    walk(50, 0.25f, 0.5f, 0.75f, 4, 4);
    gen->MapProperties.tileSize = 1;
    tvx::Random::seed(3);
    gen->StartGenerating();
    const auto floor1 = cells(gen->CreatedTiles);
    const auto walls1 = cells(gen->wallTiles);
    gen->MapProperties.tileSize = 5;
    tvx::Random::seed(3);
    gen->StartGenerating();
    EXPECT_EQ(cells(gen->CreatedTiles), floor1);
    EXPECT_EQ(cells(gen->wallTiles), walls1);
    EXPECT_EQ(gen->TileSize, 1);
}

} // namespace
