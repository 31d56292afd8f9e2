/*
 * Checks the extra surfaces grown on a finished cave. Each one targets a row of surfacesData,
 * where row 0 is the walls, row 1 the ground, and the enabled surfaces follow from row 2 in their
 * order. A surface picks cells out of its target's list, moves them to its own _tempIntMap and
 * paints them on its own map. Tests call addSurface() before StartGenerating() and then compare
 * lists and tiles.
 */
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "../../bench/LevelReference.h"
#include "level/LevelFixture.h"

using namespace leveltest;
using tvx::Cell;

namespace {

class ExtraSurfaces : public LevelFixture {
  protected:
    // An all-floor 12 x 10 cave with a wall border after one pass.
    void SetUp() override {
        LevelFixture::SetUp();
        // Of 12 x 10 = 120 cells the border takes 40 and leaves 10 x 8 = 80 of ground; the tests
        // below count on both numbers.
        cellular(12, 10, 0, 2, 3, 1);
    }
    // The reference is good only until a surface is added or the list is cleared, so take it after
    // the set-up is finished.
    const Tolvex::advancedSurface& surface(size_t i) { return gen->MapProperties.extraSurface[i]; }
};

TEST_F(ExtraSurfaces, WithoutEnabledSurfacesTheTableHasTwoRowsSharingTheGeneratorsLists) {
    addSurface("Moss", mossTile, 1, 60, 4, 3, 2, false);
    gen->StartGenerating();
    ASSERT_EQ(gen->surfacesData.size(), 2u);
    EXPECT_TRUE(gen->surfacesData[0]._positions.sameList(gen->wallTiles));
    EXPECT_TRUE(gen->surfacesData[1]._positions.sameList(gen->CreatedTiles));
    EXPECT_EQ(gen->surfacesData[0]._tileMap.get(), walls);
    EXPECT_EQ(gen->surfacesData[1]._tile, floorTile);
    // Taking a cell out of a row takes it out of the generator's list.
    const Cell first = gen->CreatedTiles[0];
    gen->surfacesData[1]._positions.remove(first);
    EXPECT_FALSE(gen->CreatedTiles.contains(first));
}

TEST_F(ExtraSurfaces, EnabledSurfacesAroundADisabledOneTakeRowsTwoAndThree) {
    addSurface("Moss", mossTile, 1, 60, 4, 3, 1);
    addSurface("Off", crystalTile, 1, 60, 4, 3, 1, false);
    addSurface("Crystal", crystalTile, 0, 60, 4, 3, 1);
    gen->StartGenerating();
    ASSERT_EQ(gen->surfacesData.size(), 4u);
    // The disabled surface takes no row, so extraSurface[2] lands in row 3. A TargetSurfaceIndex
    // therefore counts rows, not places in extraSurface.
    EXPECT_TRUE(gen->surfacesData[2]._positions.sameList(surface(0)._tempIntMap));
    EXPECT_TRUE(gen->surfacesData[3]._positions.sameList(surface(2)._tempIntMap));
    EXPECT_EQ(gen->surfacesData[3]._tileMap.get(), map("Crystal"));
    EXPECT_TRUE(surface(1)._tempIntMap.empty());
}

TEST_F(ExtraSurfaces, ASurfaceTakesItsCellsOutOfItsTargetAndPaintsThemOnItsOwnMap) {
    addSurface("Moss", mossTile, 1, 55, 3, 3, 2);
    gen->StartGenerating();
    const CellList& moss = surface(0)._tempIntMap;
    ASSERT_FALSE(moss.empty());
    EXPECT_EQ(map("Moss")->tileCount(), moss.size());
    for (const Cell& c : moss) {
        EXPECT_EQ(map("Moss")->getTile(c), mossTile);
        EXPECT_FALSE(gen->CreatedTiles.contains(c));
        EXPECT_EQ(ground->getTile(c), floorTile); // the ground's tiles stay
    }
    // Cells are moved, not copied: what the moss gained the ground list lost, and the sum stays
    // 80.
    EXPECT_EQ(gen->CreatedTiles.size() + moss.size(), 10u * 8u);
}

TEST_F(ExtraSurfaces, AChanceOfZeroOrOneGrowsNothing) {
    for (int chance : {0, 1}) {
        // Without this the second round would add its surface behind the first one, and surface(0)
        // would still be the old one.
        gen->MapProperties.extraSurface.clear();
        addSurface("Moss", mossTile, 1, chance, 0, 0, 5);
        gen->StartGenerating();
        EXPECT_TRUE(surface(0)._tempIntMap.empty());
        EXPECT_EQ(gen->CreatedTiles.size(), 80u);
    }
}

TEST_F(ExtraSurfaces, ASurfaceOnALaterSurfacesRowGetsNoCells) {
    // Early is row 2 and targets row 3, which belongs to Late. Surfaces are grown in list order,
    // so that row is still empty when Early picks its cells.
    addSurface("Early", mossTile, 3, 90, 0, 0, 0);
    addSurface("Late", crystalTile, 1, 90, 0, 0, 0);
    gen->StartGenerating();
    EXPECT_TRUE(surface(0)._tempIntMap.empty());
    EXPECT_FALSE(surface(1)._tempIntMap.empty());
}

TEST_F(ExtraSurfaces, TheSecondSurfaceOnATargetGetsOnlyWhatTheFirstLeft) {
    addSurface("Moss", mossTile, 1, 60, 8, 0, 0);
    addSurface("Crystal", crystalTile, 1, 60, 8, 0, 0);
    gen->StartGenerating();
    const CellList& a = surface(0)._tempIntMap;
    const CellList& b = surface(1)._tempIntMap;
    for (const Cell& c : b)
        EXPECT_FALSE(a.contains(c));
    // Both surfaces keep their raw fill, as they have no passes, and together with the remaining
    // ground they split the 80 cells without overlap.
    EXPECT_EQ(a.size() + b.size() + gen->CreatedTiles.size(), 80u);
    EXPECT_EQ(map("Crystal")->tileCount(), b.size());
}

TEST_F(ExtraSurfaces, ASurfaceOnTheWallsMakesItsCellsUnbreakable) {
    addSurface("Crystal", crystalTile, 0, 101, 0, 0, 0); // every wall cell
    gen->StartGenerating();
    EXPECT_EQ(surface(0)._tempIntMap.size(), 40u);
    EXPECT_TRUE(gen->wallTiles.empty());
    EXPECT_TRUE(gen->healthValues.empty());
    // The wall tile stays on the walls map beneath the crystal. Cells taken out of wallTiles get
    // no health entry, so even a hit of 1000 against a wall health of 3 leaves the tile standing.
    gen->Destruct(surface(0)._tempIntMap[0], 1000);
    EXPECT_EQ(walls->getTile(surface(0)._tempIntMap[0]), wallTile);
}

TEST_F(ExtraSurfaces, SurfacesSharingOneMapKeepEachOthersTiles) {
    addSurface("Decor", mossTile, 1, 50, 8, 0, 0);
    addSurface("Decor", crystalTile, 0, 50, 8, 0, 0);
    gen->StartGenerating();
    ASSERT_FALSE(surface(0)._tempIntMap.empty());
    ASSERT_FALSE(surface(1)._tempIntMap.empty());
    // One surface takes ground and the other walls, so they cannot claim the same cell and their
    // sizes simply add up.
    EXPECT_EQ(map("Decor")->tileCount(), surface(0)._tempIntMap.size() + surface(1)._tempIntMap.size());
    EXPECT_EQ(map("Decor")->getTile(surface(0)._tempIntMap[0]), mossTile);
    EXPECT_EQ(map("Decor")->getTile(surface(1)._tempIntMap[0]), crystalTile);
}

TEST_F(ExtraSurfaces, MatchesTheStraightforwardBuild) {
    cellular(60, 50, 45, 4, 4, 4);
    addSurface("Moss", mossTile, 1, 50, 4, 4, 3);
    addSurface("Crystal", crystalTile, 0, 40, 4, 3, 2);
    addSurface("Lichen", mossTile, 2, 50, 3, 3, 1); // on the moss
    tvx::Random::seed(99);
    gen->StartGenerating();

    tvx::Random::seed(99);
    levelref::Cellular cave = levelref::cellular(60, 50, 45, 4, 4, 4);
    // Growing draws random numbers, so these calls must keep the order of the surfaces in the
    // generator.
    std::vector<Cell> moss = levelref::growSurface(cave.ground, 50, 4, 4, 3);
    std::vector<Cell> crystal = levelref::growSurface(cave.walls, 40, 4, 3, 2);
    std::vector<Cell> lichen = levelref::growSurface(moss, 50, 3, 3, 1);
    // Carving can wait until all three are grown because no two of them share a target. Lichen has
    // to grow from the full moss list before it is cut out of it.
    levelref::carve(moss, cave.ground);
    levelref::carve(crystal, cave.walls);
    levelref::carve(lichen, moss);

    EXPECT_EQ(cells(gen->CreatedTiles), cave.ground);
    EXPECT_EQ(cells(gen->wallTiles), cave.walls);
    EXPECT_EQ(cells(surface(0)._tempIntMap), moss);
    EXPECT_EQ(cells(surface(1)._tempIntMap), crystal);
    EXPECT_EQ(cells(surface(2)._tempIntMap), lichen);
}

TEST_F(ExtraSurfaces, RepeatCountZeroKeepsTheRawFill) {
    addSurface("Moss", mossTile, 1, 50, 0, 0, 0);
    tvx::Random::seed(8);
    gen->StartGenerating();
    tvx::Random::seed(8);
    // The cave comes first so that the surface's fill starts at the same point of the random
    // stream as in the generator.
    levelref::Cellular cave = levelref::cellular(12, 10, 0, 2, 3, 1);
    EXPECT_EQ(cells(surface(0)._tempIntMap), levelref::growSurface(cave.ground, 50, 0, 0, 0));
}

TEST_F(ExtraSurfaces, EveryBuildStartsTheSurfacesAfresh) {
    addSurface("Moss", mossTile, 1, 60, 3, 3, 1);
    gen->StartGenerating();
    const CellList before = surface(0)._tempIntMap;
    gen->StartGenerating();
    EXPECT_FALSE(surface(0)._tempIntMap.sameList(before));
    // Tiles left over from the first build, on cells the second did not pick, would push the count
    // above the size of the new list.
    EXPECT_EQ(map("Moss")->tileCount(), surface(0)._tempIntMap.size());
}

} // namespace
