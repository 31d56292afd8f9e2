// Queries allocate nothing: enemies and weapons run them every step.
#include <array>

#include "PhysicsFixture.h"
#include "support/AllocationCounter.h"

using namespace tvx;

namespace tvxtest {
namespace {

// Walls, enemies and a crate are set up and stepped first, then a counter watches 50 rounds of
// nine query calls and must read zero. Result buffers are fixed arrays made before the counter
// starts, so whatever it counts comes from the queries themselves.
class QueryAllocationTest : public PhysicsFixture {};

TEST_F(QueryAllocationTest, NoQueryAllocates) {
    TileMap* map = makeWalls();
    fill(*map, -20, 10, 20, 12);
    fill(*map, 10, -20, 12, 20);
    for (int i = 0; i < 30; ++i)
        makeBody("Enemy", {float(i % 6) * 20 - 60, float(i / 6) * 20 - 60}, 5, 3);
    makeBox("Crate", {-100, 0}, {16, 16});
    steps(2);
    std::array<RaycastHit, 8> hits;
    std::array<Ref<Collider>, 8> found;
    PhysicsWorld& w = physics();
    // Sums hits and counts over the rounds; without it the test could pass on queries that find
    // nothing.
    int answers = 0;
    AllocationCounter counter;
    for (int i = 0; i < 50; ++i) {
        const glm::vec2 from{float(i) * 3 - 75, float(i % 7) * 5 - 20};
        const glm::vec2 dir{std::cos(float(i)), std::sin(float(i))};
        answers += bool(w.raycast(from, dir, 300));
        answers += bool(w.raycast(from, dir)); // endless
        // Layer 3 holds just the enemies; walls and crate are on layer 0.
        answers += bool(w.linecast(from, from + dir * 150.0f, 1u << 3));
        answers += bool(w.circlecast(from, 4, dir, 200));
        // No direction and no length: this asks what the circle touches where it stands.
        answers += bool(w.circlecast(from, 4, {0, 0}, 0));
        answers += w.raycastAll(from, dir, 300, PhysicsWorld::kAllLayers, hits);
        answers += w.circlecastAll(from, 3, dir, 300, PhysicsWorld::kAllLayers, hits);
        answers += w.overlapCircle(from, 25, PhysicsWorld::kAllLayers, found);
        answers += w.overlapCircle(from, 8) != nullptr;
    }
    EXPECT_EQ(counter.stop(), 0);
    EXPECT_GT(answers, 100); // the queries did find things
}

} // namespace
} // namespace tvxtest
