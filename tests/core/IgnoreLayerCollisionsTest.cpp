// The scene's table of layer pairs that never meet.
#include <gtest/gtest.h>

#include "core/IgnoreLayerCollisions.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace {

using IgnoreLayerCollisionsTest = tvxtest::EngineFixture;

// The good pair {2, 2} follows the bad {3, 40}, so a bad entry must be skipped without ending the
// list.
TEST_F(IgnoreLayerCollisionsTest, NamedPairsStopMeetingAsTheSceneStartsAndABadLayerIsReported) {
    auto& physics = tvx::PhysicsWorld::get();
    auto* o = tvx::Object::create("Layer Rules");
    o->setActive(false);
    o->addComponent<IgnoreLayerCollisions>()->pairs = {{14, 9}, {3, 40}, {2, 2}};
    EXPECT_FALSE(physics.getIgnoreLayerCollision(14, 9));
    o->setActive(true);
    // Asked in the reverse order of the table: a pair holds both ways.
    EXPECT_TRUE(physics.getIgnoreLayerCollision(9, 14));
    EXPECT_TRUE(physics.getIgnoreLayerCollision(2, 2));
    // Pairing 14 with 9 must leave each layer still meeting itself.
    EXPECT_FALSE(physics.getIgnoreLayerCollision(14, 14));
    EXPECT_FALSE(physics.getIgnoreLayerCollision(9, 9));
    EXPECT_TRUE(tvx::log::contains("IgnoreLayerCollisions: no layer pair (3, 40); layers are 0 to 31."));
}

} // namespace
