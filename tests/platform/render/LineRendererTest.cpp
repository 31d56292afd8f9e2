/*
 * Checks how a line's stored points become world points, and what happens to counts and indices
 * outside the valid range. With useWorldSpace off, worldPoint() applies the object's position and
 * full 3D rotation; with it on, the stored points come back unchanged.
 */
#include <gtest/gtest.h>

#include "platform/LineRenderer.h"
#include "platform/Maths.h"
#include "platform/Object.h"
#include "support/EngineFixture.h"

using namespace tvx;

namespace {

class LineRendererTest : public tvxtest::EngineFixture {};

TEST_F(LineRendererTest, LocalPointsFollowTheFullRotation) {
    Object* o = Object::create("Bolt");
    o->setPosition({10, 0, 0});
    auto* l = o->addComponent<LineRenderer>();
    l->useWorldSpace = false;
    l->setPositions({{0, 0, 0}, {0, 10, 0}});
    o->setRotation(maths::euler(glm::vec3{0, 0, 90}));
    // Turning 90 degrees about z takes local (0, 10, 0) to (-10, 0, 0); the object's x of 10
    // brings that to 0.
    EXPECT_NEAR(l->worldPoint(1).x, 0, 1e-4f);
    EXPECT_NEAR(l->worldPoint(1).y, 0, 1e-4f);
    // Tipped 90 degrees about x, the local up axis points out of the plane: seen from above, a point.
    o->setRotation(maths::euler(glm::vec3{90, 0, 0}));
    EXPECT_NEAR(l->worldPoint(1).x, 10, 1e-4f);
    EXPECT_NEAR(l->worldPoint(1).y, 0, 1e-4f);
    l->useWorldSpace = true;
    EXPECT_EQ(l->worldPoint(1), glm::vec3(0, 10, 0));
}

TEST_F(LineRendererTest, PointCountAndOutOfRangeWrites) {
    auto* l = Object::create("Beam")->addComponent<LineRenderer>();
    l->setPositionCount(3);
    EXPECT_EQ(l->positionCount(), 3);
    l->setPosition(2, {1, 2, 3});
    EXPECT_EQ(l->getPosition(2), glm::vec3(1, 2, 3));
    l->setPosition(5, {9, 9, 9});
    EXPECT_TRUE(log::contains("LineRenderer on \"Beam\": point 5 is outside its 3 points"));
    // The rejected write left nothing behind: reading outside the range gives a zero vector.
    EXPECT_EQ(l->getPosition(5), glm::vec3(0));
    l->setPositionCount(-1);
    EXPECT_EQ(l->positionCount(), 0);
}

} // namespace
