// Bodies switched on and off over and over (pooled bullets, shells) and the
// touches they begin and end allocate nothing once the world has held as many
// at once: records and pair counts are reused, not made anew.
#include <vector>

#include "PhysicsFixture.h"
#include "support/AllocationCounter.h"

using namespace tvx;

namespace tvxtest {
namespace {

class PooledBodyAllocationTest : public PhysicsFixture {};

TEST_F(PooledBodyAllocationTest, BodiesComingAndGoingAgainstWallsAllocateNothingOnceWarm) {
    TileMap* map = makeWalls();
    fill(*map, 10, -10, 11, 10);
    // Fast bullets and solver shells, each switched off on touching the wall
    // and fired again from the start line the step after.
    std::vector<Object*> pool;
    for (int i = 0; i < 12; ++i) {
        fastBodies = i % 3 != 0;
        Object* o = makeBody("Pooled", {0, float(i) * 8 - 48}, 1.5f);
        o->getComponent<RigidBody>()->gravityScale = 0;
        o->setActive(false);
        pool.push_back(o);
    }
    int fired = 0;
    auto play = [&](int stepsToRun) {
        for (int s = 0; s < stepsToRun; ++s) {
            for (size_t i = 0; i < pool.size(); ++i) {
                Object* o = pool[i];
                if (o->activeSelf() && o->position().x > 150) o->setActive(false); // struck: back to the pool
                if (!o->activeSelf() && (s + int(i)) % 4 == 0) {
                    o->setPosition({100, float(i) * 8 - 48, 0});
                    o->setActive(true);
                    o->getComponent<RigidBody>()->setVelocity({600, 0});
                    ++fired;
                }
            }
            steps(1);
        }
    };
    play(200);
    const int warm = fired;
    AllocationCounter counter;
    play(300);
    EXPECT_EQ(counter.stop(), 0);
    EXPECT_GT(fired - warm, 300);
}

} // namespace
} // namespace tvxtest
