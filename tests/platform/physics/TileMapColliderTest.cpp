// The tile-map collider: built from solid tiles, kept in step with every change.
#include <array>

#include "PhysicsFixture.h"

using namespace tvx;

namespace tvxtest {
namespace {

class TileMapColliderTest : public PhysicsFixture {};

TEST_F(TileMapColliderTest, OnlySolidTilesCollideAndRowsAreJoined) {
    TileMap* map = makeWalls();
    fill(*map, 0, 0, 9, 0);            // one run of ten cells
    fill(*map, 0, 1, 9, 1, floorTile); // ground does not collide
    map->setTile({20, 0, 0}, rock);    // another chunk
    steps(1);
    EXPECT_TRUE(wallsCollider->solidAt(5, 0));
    EXPECT_FALSE(wallsCollider->solidAt(5, 1));
    EXPECT_EQ(physics().stats().tileFixtures, 2);
    EXPECT_FALSE(physics().raycast({8, 24}, {1, 0}, 200));
    // A run crossing a chunk border is one box per chunk.
    fill(*map, 10, 0, 19, 0);
    EXPECT_EQ(physics().stats().tileFixtures, 2); // [0, 16) and [16, 21)
}

TEST_F(TileMapColliderTest, ClearedTileNoLongerBlocksInTheNextStep) {
    TileMap* map = makeWalls();
    fill(*map, 2, -2, 2, 2);                       // a wall column at x in [32, 48)
    Object* ball = makeBody("Ball", {8, 8}, 4, 1); // off the probe rays' mask
    auto* rb = ball->getComponent<RigidBody>();
    for (int i = 0; i < 20; ++i) {
        rb->setVelocity({200, 0});
        steps(1);
    }
    EXPECT_NEAR(ball->position().x, 28.0f, 0.5f);
    map->setTile({2, 0, 0}, nullptr); // shot away
    EXPECT_FALSE(wallsCollider->solidAt(2, 0));
    EXPECT_FALSE(physics().raycast({8, 8}, {1, 0}, 100, 1u)); // queries see it at once
    EXPECT_TRUE(physics().raycast({8, 24}, {1, 0}, 100, 1u));
    for (int i = 0; i < 10; ++i) {
        rb->setVelocity({200, 0});
        steps(1);
    }
    EXPECT_GT(ball->position().x, 60.0f);
    // Painting a non-solid tile over a solid one clears it too; painting rock back blocks.
    map->setTile({2, 1, 0}, floorTile);
    EXPECT_FALSE(wallsCollider->solidAt(2, 1));
    map->setTile({2, 0, 0}, rock);
    EXPECT_TRUE(physics().raycast({8, 8}, {1, 0}, 100, 1u));
}

TEST_F(TileMapColliderTest, SetTilesAndClearAllRereadTheMap) {
    TileMap* map = makeWalls();
    std::vector<Cell> cells;
    std::vector<TileRef> tiles;
    for (int x = 0; x < 40; ++x)
        cells.push_back({x, 3, 0}), tiles.push_back(rock);
    map->setTiles(cells, tiles);
    EXPECT_TRUE(physics().raycast({100, 0}, {0, 1}, 100));
    EXPECT_EQ(physics().stats().tileFixtures, 3);
    map->clearAllTiles();
    EXPECT_FALSE(physics().raycast({100, 0}, {0, 1}, 100));
    EXPECT_EQ(physics().stats().tileFixtures, 0);
    EXPECT_EQ(physics().stats().bodies, 0);
}

TEST_F(TileMapColliderTest, TouchingBodyKeepsItsContactAcrossARebuild) {
    TileMap* map = makeWalls();
    fill(*map, -5, -1, 5, -1); // a floor, top at y = 0
    Object* ball = makeBody("Ball", {0, 6}, 4);
    auto* probe = ball->addComponent<PhysicsProbe>();
    auto* rb = ball->getComponent<RigidBody>();
    for (int i = 0; i < 10; ++i) {
        rb->setVelocity({0, -100});
        steps(1);
    }
    ASSERT_EQ(probe->contacts.size(), 1u);
    // A bulk edit elsewhere re-reads the map; the floor under the ball is unchanged.
    std::vector<Cell> cells{{30, 30, 0}};
    std::vector<TileRef> tiles{rock};
    map->setTiles(cells, tiles);
    for (int i = 0; i < 10; ++i) {
        rb->setVelocity({0, -100});
        steps(1);
    }
    EXPECT_EQ(probe->contacts.size(), 1u);
}

TEST_F(TileMapColliderTest, FollowsTheGridAndItsLayer) {
    TileMap* map = makeWalls();
    map->setTile({0, 0, 0}, rock);
    EXPECT_TRUE(physics().raycast({8, -20}, {0, 1}, 100));
    map->object().parent()->setPosition({100, 0, 0});
    steps(1);
    EXPECT_FALSE(physics().raycast({8, -20}, {0, 1}, 100));
    RaycastHit moved = physics().raycast({108, -20}, {0, 1}, 100);
    ASSERT_TRUE(moved);
    EXPECT_FLOAT_EQ(moved.point.y, 0.0f);
    map->object().setLayer(4);
    steps(1);
    EXPECT_FALSE(physics().raycast({108, -20}, {0, 1}, 100, 1u));
    EXPECT_TRUE(physics().raycast({108, -20}, {0, 1}, 100, 1u << 4));
}

TEST_F(TileMapColliderTest, MissingTileMapIsReportedOnce) {
    Object* o = tvx::Object::create("Lonely");
    o->addComponent<TileMapCollider>();
    steps(3);
    EXPECT_TRUE(log::contains("TileMapCollider on Lonely has no TileMap next to it"));
    int n = 0;
    for (const log::Line& l : log::lines())
        n += l.text.find("has no TileMap") != std::string::npos;
    EXPECT_EQ(n, 1);
}

TEST_F(TileMapColliderTest, TriggerTileMapReportsEntriesNotContacts) {
    TileMap* map = makeWalls();
    wallsCollider->isTrigger = true;
    fill(*map, 2, -2, 4, 2);
    Object* ball = makeBody("Ball", {0, 8}, 4);
    auto* probe = ball->addComponent<PhysicsProbe>();
    ball->getComponent<RigidBody>()->setVelocity({100, 0});
    steps(30); // across three cells and several rows' runs
    EXPECT_EQ(probe->triggers.size(), 1u);
    EXPECT_TRUE(probe->contacts.empty());
    EXPECT_GT(ball->position().x, 50.0f);
}

} // namespace
} // namespace tvxtest
