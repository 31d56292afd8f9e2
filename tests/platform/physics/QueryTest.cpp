// Ray, line and circle casts and circle overlaps: hits, normals, masks, buffers.
#include <array>
#include <cmath>

#include "PhysicsFixture.h"

using namespace tvx;

namespace tvxtest {
namespace {

// Each test places a few shapes at round coordinates, asks the physics world a question and
// compares the answer with one worked out by hand. No test here runs a physics step: queries have
// to see new bodies, painted tiles, turned boxes and changed trigger flags straight away. Switches
// such as setQueriesHitTriggers belong to the world, so they affect the queries that follow them
// within a test.
class QueryTest : public PhysicsFixture {};

TEST_F(QueryTest, RaycastHitsTileWallFace) {
    TileMap* map = makeWalls();
    fill(*map, 3, 0, 5, 0); // cells x 3..5 of row 0: x in [48, 96), y in [0, 16)
    RaycastHit hit = physics().raycast({0, 8}, {1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.get(), wallsCollider);
    EXPECT_EQ(hit.object.get(), &map->object());
    EXPECT_FALSE(hit.rigidBody);
    EXPECT_FLOAT_EQ(hit.point.x, 48.0f);
    EXPECT_FLOAT_EQ(hit.point.y, 8.0f);
    EXPECT_EQ(hit.normal, glm::vec2(-1, 0));
    EXPECT_FLOAT_EQ(hit.distance, 48.0f);
    // The fraction is the distance over the length asked for: 48 / 100.
    EXPECT_FLOAT_EQ(hit.fraction, 0.48f);
    // From above, from the far side, and short of the wall.
    EXPECT_EQ(physics().raycast({60, 50}, {0, -1}, 100).normal, glm::vec2(0, 1));
    EXPECT_FLOAT_EQ(physics().raycast({60, 50}, {0, -1}, 100).point.y, 16.0f);
    EXPECT_EQ(physics().raycast({150, 8}, {-1, 0}).normal, glm::vec2(1, 0));
    // The face is 48 units away, so this ray ends 0.1 short of it.
    EXPECT_FALSE(physics().raycast({0, 8}, {1, 0}, 47.9f));
    // A diagonal ray enters the first solid cell it crosses.
    RaycastHit diag = physics().raycast({38, -8}, {1, 1}, 100);
    ASSERT_TRUE(diag);
    // From (38, -8) the ray crosses y = 0 at x = 46, still in an empty cell, then reaches x = 48
    // at y = 2. It therefore enters the wall through its left face, not its bottom.
    EXPECT_EQ(diag.normal, glm::vec2(-1, 0));
    EXPECT_NEAR(diag.point.x, 48.0f, 1e-3f);
    EXPECT_NEAR(diag.point.y, 2.0f, 1e-3f);
}

TEST_F(QueryTest, RaycastHitsBoxesAndCirclesNearestFirst) {
    // The farther shape is made first, so an answer in order of creation would fail. The near
    // faces are at x = 45 for the box and 25 for the ball.
    Object* box = makeBox("Box", {50, 0}, {10, 10});
    Object* ball = makeBody("Ball", {30, 0}, 5);
    RaycastHit hit = physics().raycast({0, 0}, {1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object.get(), ball);
    EXPECT_EQ(hit.rigidBody.get(), ball->getComponent<RigidBody>());
    EXPECT_NEAR(hit.distance, 25.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);

    std::array<RaycastHit, 4> all;
    ASSERT_EQ(physics().raycastAll({0, 0}, {1, 0}, 100, PhysicsWorld::kAllLayers, all), 2);
    EXPECT_EQ(all[0].object.get(), ball);
    EXPECT_EQ(all[1].object.get(), box);
    EXPECT_NEAR(all[1].distance, 45.0f, 1e-4f);
    // A buffer of one keeps the nearest.
    std::array<RaycastHit, 1> one;
    // Both shapes lie on the line, but the return value is the number of hits written, so it stops
    // at the buffer's size.
    ASSERT_EQ(physics().linecastAll({0, 0}, {100, 0}, PhysicsWorld::kAllLayers, one), 1);
    EXPECT_EQ(one[0].object.get(), ball);
}

TEST_F(QueryTest, RotatedBoxIsHitOnItsTurnedFace) {
    Object* box = makeBox("Box", {50, 0}, {10, 10});
    box->setAngle(45);
    RaycastHit hit = physics().raycast({0, 0}, {1, 0}, 100);
    ASSERT_TRUE(hit);
    // Turned by 45 degrees, the box points a corner at the ray, half a diagonal (about 7.07) from
    // its centre, so the hit comes at about 42.93. Two faces meet there and either may be
    // reported; their normals share the same x, which is why y is not checked.
    EXPECT_NEAR(hit.distance, 50.0f - 5.0f * std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(hit.normal.x, -std::sqrt(0.5f), 1e-4f);
}

TEST_F(QueryTest, CastsStartingInsideReportDistanceZero) {
    TileMap* map = makeWalls();
    fill(*map, 0, 0, 0, 0);
    makeBox("Box", {100, 0}, {20, 20});
    RaycastHit inTile = physics().raycast({8, 8}, {1, 0}, 50);
    ASSERT_TRUE(inTile);
    EXPECT_EQ(inTile.distance, 0.0f);
    // With no face crossed, the normal is the ray's direction reversed.
    EXPECT_EQ(inTile.normal, glm::vec2(-1, 0));
    RaycastHit inBox = physics().raycast({100, 0}, {0, 1}, 50);
    ASSERT_TRUE(inBox);
    EXPECT_EQ(inBox.distance, 0.0f);
    EXPECT_EQ(inBox.point, glm::vec2(100, 0));

    // With this off, a shape holding the start point is ignored altogether: the same two rays
    // leave through the far side and report nothing.
    physics().setQueriesStartInColliders(false);
    EXPECT_FALSE(physics().raycast({8, 8}, {1, 0}, 50));
    EXPECT_FALSE(physics().raycast({100, 0}, {0, 1}, 50));
}

TEST_F(QueryTest, ZeroLengthCircleCastAgainstWallsPointsBehindIntoTheCell) {
    TileMap* map = makeWalls();
    fill(*map, 0, 0, 3, 3); // a block [0, 64)^2
    // A grenade of radius 6 whose centre is 4 units right of the block.
    RaycastHit hit = physics().circlecast({68, 20}, 6, {0, 0}, 0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.distance, 0.0f);
    // The point is the spot on the block nearest to the centre, 4 units away and so within the
    // radius of 6. The normal leads from there to the centre.
    EXPECT_EQ(hit.point, glm::vec2(64, 20));
    EXPECT_EQ(hit.normal, glm::vec2(1, 0));
    // The point lies on the border x = 64, which already counts as the empty cell 4. Going 10
    // units against the normal gives (54, 20), inside the solid cell (3, 1).
    EXPECT_EQ(map->worldToCell({hit.point - 10.0f * hit.normal, 0}), (Cell{3, 1, 0}));
    EXPECT_FALSE(physics().circlecast({80, 20}, 6, {0, 0}, 0));
}

TEST_F(QueryTest, CircleCastStopsWhereTheCircleTouches) {
    TileMap* map = makeWalls();
    fill(*map, 4, -1, 4, 1); // x in [64, 80)
    Object* ball = makeBody("Ball", {200, 100}, 4);
    RaycastHit wall = physics().circlecast({0, 8}, 4, {1, 0}, 200);
    ASSERT_TRUE(wall);
    // Distance and centroid describe the circle's centre, which stops one radius short of the
    // face: 64 - 4. The point is on the face itself.
    EXPECT_NEAR(wall.distance, 60.0f, 1e-3f);
    EXPECT_NEAR(wall.centroid.x, 60.0f, 1e-3f);
    EXPECT_NEAR(wall.point.x, 64.0f, 1e-3f);
    EXPECT_EQ(wall.normal, glm::vec2(-1, 0));
    // Grazing a round body: the circles touch at the distance of their radii.
    RaycastHit graze = physics().circlecast({150, 96}, 2, {1, 0}, 200);
    ASSERT_TRUE(graze);
    EXPECT_EQ(graze.object.get(), ball);
    EXPECT_NEAR(glm::length(graze.centroid - glm::vec2(200, 100)), 6.0f, 1e-3f);
    // The centres pass 4 units apart in y and the radii add up to 6, so contact comes √(36 - 16) =
    // √20, about 4.47, before x = 200.
    EXPECT_NEAR(graze.centroid.x, 200.0f - std::sqrt(20.0f), 1e-3f);
    // Over a tile corner the hit is on the corner itself.
    RaycastHit corner = physics().circlecast({0, 34}, 4, {1, 0}, 200);
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner.point.x, 64.0f, 1e-3f);
    EXPECT_NEAR(corner.point.y, 32.0f, 1e-3f);
    // The wall's top is at y = 32, 2 below the path of the centre. A radius of 4 meets the corner
    // when the centre is √(16 - 4) = √12 short of x = 64.
    EXPECT_NEAR(corner.centroid.x, 64.0f - std::sqrt(12.0f), 1e-3f);
    // A radius of 1.5 does not bridge the gap of 2, so the circle passes over.
    EXPECT_FALSE(physics().circlecast({0, 34}, 1.5f, {1, 0}, 200));
    (void)map;
}

TEST_F(QueryTest, OverlapCircleFillsTheBufferOncePerCollider) {
    TileMap* map = makeWalls();
    fill(*map, 0, 0, 5, 5);
    makeBox("Box", {110, 50}, {10, 10});
    makeBody("Ball", {104, 40}, 3);
    std::array<Ref<Collider>, 8> buf;
    // Near many wall cells and the two shapes.
    EXPECT_EQ(physics().overlapCircle({110, 48}, 10, PhysicsWorld::kAllLayers, buf), 2);
    // Moved to the wall's edge at x = 96, the circle covers several solid cells, yet the map
    // counts once. The box is 9 units away, and the ball's centre is about 11.3 away, within the
    // 13 of both radii.
    EXPECT_EQ(physics().overlapCircle({96, 48}, 10, PhysicsWorld::kAllLayers, buf), 3);
    EXPECT_EQ(buf[0].get(), wallsCollider);
    std::array<Ref<Collider>, 2> small;
    // Three colliders overlap, but only as many as fit are written and counted.
    EXPECT_EQ(physics().overlapCircle({96, 48}, 10, PhysicsWorld::kAllLayers, small), 2);
    EXPECT_EQ(physics().overlapCircle({200, 200}, 10, PhysicsWorld::kAllLayers, buf), 0);
    EXPECT_EQ(physics().overlapCircle({96, 48}, 10), wallsCollider);
    (void)map;
}

// Every query, run with a mask that holds the target's layer and one that does not.
TEST_F(QueryTest, EveryQueryHonoursTheLayerMask) {
    TileMap* map = makeWalls(9);
    fill(*map, 10, 0, 10, 0); // x in [160, 176)
    Object* box = makeBox("Box", {60, 8}, {8, 8}, 5);
    struct Case {
        const char* name;
        int layer;
        glm::vec2 at; // a point on the target
    };
    const Case cases[] = {{"tiles", 9, {168, 8}}, {"box", 5, {60, 8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // `out` holds every layer but the target's, so a miss shows that this one bit decides.
        uint32_t in = 1u << c.layer, out = ~in;
        // Starts 48 units below the target's centre, so casts straight up reach it well within 100
        // units. The other target is far off to the side and cannot answer for it.
        glm::vec2 from{c.at.x, -40};
        std::array<RaycastHit, 4> hits;
        std::array<Ref<Collider>, 4> cols;
        EXPECT_TRUE(physics().raycast(from, {0, 1}, 100, in));
        EXPECT_FALSE(physics().raycast(from, {0, 1}, 100, out));
        EXPECT_TRUE(physics().linecast(from, c.at, in));
        EXPECT_FALSE(physics().linecast(from, c.at, out));
        EXPECT_TRUE(physics().circlecast(from, 2, {0, 1}, 100, in));
        EXPECT_FALSE(physics().circlecast(from, 2, {0, 1}, 100, out));
        // The circle already stands on the target, so the mask must also hold for a cast that goes
        // nowhere.
        EXPECT_TRUE(physics().circlecast(c.at, 2, {0, 0}, 0, in));
        EXPECT_FALSE(physics().circlecast(c.at, 2, {0, 0}, 0, out));
        EXPECT_EQ(physics().raycastAll(from, {0, 1}, 100, in, hits), 1);
        EXPECT_EQ(physics().raycastAll(from, {0, 1}, 100, out, hits), 0);
        EXPECT_EQ(physics().linecastAll(from, c.at, in, hits), 1);
        EXPECT_EQ(physics().linecastAll(from, c.at, out, hits), 0);
        EXPECT_EQ(physics().circlecastAll(from, 2, {0, 1}, 100, in, hits), 1);
        EXPECT_EQ(physics().circlecastAll(from, 2, {0, 1}, 100, out, hits), 0);
        EXPECT_EQ(physics().overlapCircle(c.at, 2, in, cols), 1);
        EXPECT_EQ(physics().overlapCircle(c.at, 2, out, cols), 0);
        EXPECT_NE(physics().overlapCircle(c.at, 2, in), nullptr);
        EXPECT_EQ(physics().overlapCircle(c.at, 2, out), nullptr);
    }
    (void)box;
}

TEST_F(QueryTest, TriggersCanBeLeftOutOfQueries) {
    Object* zone = makeBox("Zone", {50, 0}, {10, 10});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    EXPECT_TRUE(physics().raycast({0, 0}, {1, 0}, 100));
    // Until this call triggers are hit like other shapes, as the ray above shows.
    physics().setQueriesHitTriggers(false);
    EXPECT_FALSE(physics().raycast({0, 0}, {1, 0}, 100));
    EXPECT_EQ(physics().overlapCircle({50, 0}, 2), nullptr);
}

TEST_F(QueryTest, EnemyStyleLinecastCountsOneHitPerCollider) {
    TileMap* map = makeWalls();
    fill(*map, 2, -3, 4, 3); // a thick wall between the two points
    Object* enemy = makeBody("Enemy", {120, 0}, 6);
    std::array<RaycastHit, 100> hits;
    // The line crosses three wall cells in x, from 32 to 80, but they belong to one collider and
    // give one hit. The second is the enemy, entered at x = 114 before the line ends at its
    // centre.
    EXPECT_EQ(physics().linecastAll({0, 0}, {120, 0}, PhysicsWorld::kAllLayers, hits), 2);
    EXPECT_EQ(hits[0].collider.get(), wallsCollider);
    EXPECT_EQ(hits[1].object.get(), enemy);
    // From the other side the line ends at x = 120, before the wall, so just the enemy is left.
    EXPECT_EQ(physics().linecastAll({200, 0}, {120, 0}, PhysicsWorld::kAllLayers, hits), 1);
    (void)map;
}

} // namespace
} // namespace tvxtest
