/*
 * Checks which chunks of a tile map are marked as changed when tiles are set. The renderer sits on
 * the same object as its map, below an object with a Grid, and listens to the map's changes. A
 * chunk's version number rises when it must be built again, so the tests note versions, edit the
 * map and compare.
 */
#include <gtest/gtest.h>

#include "platform/Object.h"
#include "platform/TileMap.h"
#include "platform/TileMapRenderer.h"
#include "support/EngineFixture.h"
#include "support/TestArt.h"

using namespace tvx;

namespace {

class TileMapRendererTest : public tvxtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tvxtest::registerTestArt();
        Object* grid = Object::create("Grid");
        grid->addComponent<Grid>();
        Object* o = Object::create("Ground", grid);
        map = o->addComponent<TileMap>();
        renderer = o->addComponent<TileMapRenderer>();
    }
    TileMap* map = nullptr;
    TileMapRenderer* renderer = nullptr;
};

TEST_F(TileMapRendererTest, AChangedCellMarksOnlyItsChunk) {
    const auto a = TileMap::chunkOf({3, 3, 0}), b = TileMap::chunkOf({40, 3, 0});
    // x = 3 and x = 40 fall in different chunks, so b shows whether a change spreads too far.
    const uint64_t a0 = renderer->chunkVersion(a), b0 = renderer->chunkVersion(b);
    map->setTile({3, 3, 0}, Tiles::find("test_ground"));
    EXPECT_GT(renderer->chunkVersion(a), a0);
    EXPECT_EQ(renderer->chunkVersion(b), b0);
    const uint64_t a1 = renderer->chunkVersion(a);
    map->setTile({3, 3, 0}, Tiles::find("test_ground")); // the same tile again is no change
    EXPECT_EQ(renderer->chunkVersion(a), a1);
    // Cell -8 is far enough from the border at 0 to leave the shading in chunk a as it was.
    map->setTile({-8, 3, 0}, Tiles::find("test_stone")); // inside the neighbouring chunk, across zero
    EXPECT_EQ(renderer->chunkVersion(a), a1);
    // On the border: the edge shading of the cell next to it, in chunk a, changes too.
    map->setTile({-1, 3, 0}, Tiles::find("test_stone"));
    EXPECT_GT(renderer->chunkVersion(a), a1);
    EXPECT_EQ(renderer->chunkVersion(b), b0);
}

TEST_F(TileMapRendererTest, BulkChangesMarkEveryChunk) {
    const auto far = TileMap::chunkOf({400, 400, 0});
    const uint64_t v0 = renderer->chunkVersion(far);
    map->clearAllTiles();
    // The far chunk holds no tiles, but a bulk change marks it all the same.
    EXPECT_GT(renderer->chunkVersion(far), v0);
    const uint64_t v1 = renderer->chunkVersion(far);
    const Cell cells[] = {{1, 1, 0}, {2, 2, 0}};
    const TileRef tiles[] = {Tiles::find("test_stone"), Tiles::find("test_stone")};
    map->setTiles(cells, tiles);
    // Only cells near the origin were set; setTiles() does not work out which chunks they touch.
    EXPECT_GT(renderer->chunkVersion(far), v1);
}

TEST_F(TileMapRendererTest, ARendererSwitchedOffStopsListening) {
    renderer->setEnabled(false);
    const auto a = TileMap::chunkOf({0, 0, 0});
    const uint64_t v0 = renderer->chunkVersion(a);
    map->setTile({0, 0, 0}, Tiles::find("test_ground"));
    EXPECT_EQ(renderer->chunkVersion(a), v0);
    renderer->setEnabled(true); // and re-reads everything when back
    // The tile set while the renderer was off sent it no change, so switching on has to raise the
    // version or the old picture would stay.
    EXPECT_GT(renderer->chunkVersion(a), v0);
    EXPECT_EQ(renderer->tileMap(), map);
}

} // namespace
