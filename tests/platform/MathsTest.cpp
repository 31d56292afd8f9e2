/*
 * Checks the maths helpers against values worked out by hand: angles and rotations about z,
 * clamped steps and blends, damped motion, noise and an addition that stops at int's limits.
 * Rotations are built as quaternions and read back in degrees, so they are compared with a
 * tolerance. The damping tests pass a velocity back in on each call, because the motion's state
 * lives with the caller. The noise range test draws its points from a generator with a fixed seed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Maths.h"
#include "platform/Random.h"

namespace m = tvx::maths;

namespace {

TEST(Angles, EulerAndAngleZRoundTrip) {
    for (float deg : {0.0f, 30.0f, 90.0f, 179.0f, -45.0f, -179.5f})
        EXPECT_NEAR(m::angleZ(m::euler(deg)), deg, 1e-3f) << deg;
    // Angles read back lie above -180 and up to 180: 270 becomes 270 - 360 = -90, and a half turn
    // reads as +180 whichever way it was made.
    EXPECT_NEAR(m::angleZ(m::euler(270.0f)), -90.0f, 1e-3f);
    EXPECT_NEAR(m::angleZ(m::euler(180.0f)), 180.0f, 1e-3f);
    EXPECT_NEAR(m::angleZ(m::euler(-180.0f)), 180.0f, 1e-3f);
    // The z part of a full rotation survives turns about the other axes.
    EXPECT_NEAR(m::angleZ(m::euler(glm::vec3(20, 35, 60))), 60.0f, 1e-3f);
}

// An unturned object's up axis already has heading 90, so the rotation is the heading less 90:
// pointing along +x, heading 0, takes a turn of -90.
TEST(Angles, HeadingGivesUpRotationMinusNinety) {
    EXPECT_NEAR(m::headingDegrees({1, 0}), 0.0f, 1e-5f);
    EXPECT_NEAR(m::headingDegrees({0, 1}), 90.0f, 1e-5f);
    EXPECT_NEAR(m::headingDegrees({-1, -1}), -135.0f, 1e-4f);
    EXPECT_EQ(m::headingDegrees({0, 0}), 0.0f);
    for (glm::vec2 dir : {glm::vec2(1, 0), glm::vec2(0, -2), glm::vec2(-3, 4)}) {
        const glm::quat q = m::upTowards(dir);
        // deltaAngle from 0 folds the expected value into the same range: (0, -2) has heading -90,
        // and -90 - 90 = -180 becomes 180.
        EXPECT_NEAR(m::angleZ(q), m::deltaAngle(0, m::headingDegrees(dir) - 90.0f), 1e-3f);
        const glm::vec3 up = q * glm::vec3(0, 1, 0);
        const glm::vec2 n = glm::normalize(dir);
        EXPECT_NEAR(up.x, n.x, 1e-5f);
        EXPECT_NEAR(up.y, n.y, 1e-5f);
    }
}

TEST(Angles, LookRotationWithForwardOutOfThePlaneTurnsUpToTheDirection) {
    const glm::quat q = m::lookRotation({0, 0, 1}, {-1, 0, 0});
    const glm::vec3 up = q * glm::vec3(0, 1, 0);
    EXPECT_NEAR(up.x, -1.0f, 1e-5f);
    EXPECT_NEAR(up.y, 0.0f, 1e-5f);
    EXPECT_NEAR(m::angleZ(q), 90.0f, 1e-3f);
    // Up along forward still gives a valid rotation facing forward.
    const glm::vec3 f = m::lookRotation({0, 1, 0}, {0, 1, 0}) * glm::vec3(0, 0, 1);
    // With up parallel to forward the roll is undetermined, so only the forward axis is checked.
    EXPECT_NEAR(f.y, 1.0f, 1e-5f);
}

TEST(Angles, DeltaAngleIsTheShortSignedTurn) {
    struct Case {
        float a, b, expected;
    };
    // A tie of exactly half a turn comes out as +180, also from 0 to -180; 540 loses one full turn
    // to give 180.
    for (Case c : {Case{10, 30, 20}, Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180},
                   Case{0, -180, 180}, Case{0, 540, 180}, Case{-720, 45, 45}})
        EXPECT_NEAR(m::deltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
}

TEST(Rotation, RotateTowardsTurnsByAtMostTheStep) {
    const glm::quat from = m::euler(0.0f), to = m::euler(100.0f);
    const glm::quat step = m::rotateTowards(from, to, 30.0f);
    EXPECT_NEAR(m::angleZ(step), 30.0f, 1e-3f);
    EXPECT_NEAR(m::angleBetween(from, step), 30.0f, 1e-2f);
    // Close enough: lands exactly on the target.
    EXPECT_NEAR(m::angleBetween(m::rotateTowards(from, to, 150.0f), to), 0.0f, 1e-3f);
    // A zero or negative step does not turn.
    EXPECT_NEAR(m::angleZ(m::rotateTowards(from, to, 0.0f)), 0.0f, 1e-3f);
    // A negative step must not turn away from the target either.
    EXPECT_NEAR(m::angleZ(m::rotateTowards(from, to, -10.0f)), 0.0f, 1e-3f);
}

TEST(Rotation, RotateTowardsTakesTheShortWayAcrossMinus180) {
    // The short way is 20 degrees through 180, so a step of 10 stops halfway. The sign is dropped
    // because rounding may put a half turn on either side.
    const glm::quat step = m::rotateTowards(m::euler(170.0f), m::euler(-170.0f), 10.0f);
    EXPECT_NEAR(std::fabs(m::angleZ(step)), 180.0f, 1e-2f);
}

TEST(Rotation, SlerpClampsAndGoesTheShortWay) {
    const glm::quat a = m::euler(-170.0f), b = m::euler(170.0f);
    EXPECT_NEAR(std::fabs(m::angleZ(m::slerp(a, b, 0.5f))), 180.0f, 1e-2f);
    EXPECT_NEAR(m::angleZ(m::slerp(m::euler(0.0f), m::euler(80.0f), 0.25f)), 20.0f, 1e-3f);
    // The blend factor is held to 0 to 1, so 2 gives the end and -1 the start.
    EXPECT_NEAR(m::angleZ(m::slerp(m::euler(0.0f), m::euler(80.0f), 2.0f)), 80.0f, 1e-3f);
    EXPECT_NEAR(m::angleZ(m::slerp(m::euler(0.0f), m::euler(80.0f), -1.0f)), 0.0f, 1e-3f);
}

TEST(Scalars, MoveTowardsLerpAndInverseLerp) {
    EXPECT_FLOAT_EQ(m::moveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(m::moveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(m::moveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(m::lerp(2, 4, 0.5f), 3);
    // Unclamped this would be 2 + 2 * 3 = 8.
    EXPECT_FLOAT_EQ(m::lerp(2, 4, 3), 4);
    EXPECT_FLOAT_EQ(m::inverseLerp(2, 4, 3), 0.5f);
    EXPECT_FLOAT_EQ(m::inverseLerp(2, 4, 9), 1);
    // An empty range has no width to divide by, so the answer is defined as 0.
    EXPECT_FLOAT_EQ(m::inverseLerp(2, 2, 9), 0);
}

TEST(SmoothDamp, ScalarConvergesWithoutOvershoot) {
    float x = 0, v = 0;
    float prev = x;
    for (int i = 0; i < 300; ++i) {
        // v is both read and updated, so it must survive between calls. 300 steps of a sixtieth
        // make 5 seconds, over sixteen times the smoothing time of 0.3.
        x = m::smoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
        EXPECT_LE(x, 10.0f);
        EXPECT_GE(x, prev);
        prev = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    EXPECT_NEAR(v, 0.0f, 1e-2f);
}

TEST(SmoothDamp, MaxSpeedLimitsTheApproach) {
    float x = 0, v = 0;
    x = m::smoothDamp(x, 1000.0f, v, 0.5f, 0.1f, 5.0f);
    // At most 5 units a second for 0.1 seconds is 0.5, however far the target is.
    EXPECT_LE(x, 5.0f * 0.1f + 1e-4f);
}

TEST(SmoothDamp, ZeroStepChangesNothing) {
    float v = 2;
    EXPECT_FLOAT_EQ(m::smoothDamp(1.0f, 5.0f, v, 0.3f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(v, 2.0f);
}

TEST(SmoothDamp, VectorConvergesToTheTarget) {
    glm::vec3 p(0), v(0);
    const glm::vec3 target(3, -4, 0);
    for (int i = 0; i < 300; ++i) {
        p = m::smoothDamp(p, target, v, 0.25f, 1.0f / 60.0f);
        // The target (3, -4) is 5 from the start, so a longer p would mean an overshoot.
        EXPECT_LE(glm::length(p), 5.0f + 1e-4f);
    }
    EXPECT_NEAR(glm::length(p - target), 0.0f, 1e-3f);
}

TEST(Perlin, LatticePointsAreOneHalf) {
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y)
            EXPECT_FLOAT_EQ(m::perlin(float(x), float(y)), 0.5f) << x << "," << y;
    EXPECT_FLOAT_EQ(m::perlin(1e6f, -2e7f), 0.5f);
}

TEST(Perlin, StaysInTheUnitRangeAndVaries) {
    tvx::Rng rng(4);
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float x = rng.range(-50.0f, 50.0f), y = rng.range(-50.0f, 50.0f);
        const float v = m::perlin(x, y);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Without these two bounds a constant 0.5 would pass the range check.
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
}

TEST(Perlin, IsSmoothAndRepeatable) {
    EXPECT_EQ(m::perlin(3.3f, 7.1f), m::perlin(3.3f, 7.1f));
    EXPECT_NEAR(m::perlin(3.3f, 7.1f), m::perlin(3.3001f, 7.1f), 1e-3f);
    EXPECT_FLOAT_EQ(m::perlin(NAN, 1.0f), 0.5f);
}

// Counters stop at the ends of int's range; everything between adds as usual.
TEST(AddSaturated, StopsAtTheEndsOfTheRange) {
    // Written as a subtraction because 2147483648 alone does not fit an int.
    constexpr int top = 2147483647, bottom = -2147483647 - 1;
    struct Case {
        int a;
        long long b;
        int sum;
    };
    // The lowest int is widened before its sign is flipped, since its positive, 2147483648, exists
    // only in the wider type. The highest plus the lowest is -1, an ordinary sum that must not be
    // clamped.
    for (const Case c : {Case{2, 3, 5}, Case{-2, -3, -5}, Case{2147483600, 100, top}, Case{top, top, top},
                         Case{bottom, -1, bottom}, Case{bottom, bottom, bottom},
                         Case{0, -(long long)bottom, top}, Case{top, bottom, -1}, Case{5, -5, 0}})
        EXPECT_EQ(m::addSaturated(c.a, c.b), c.sum) << c.a << " + " << c.b;
    static_assert(m::addSaturated(top, 1) == top);
}

} // namespace
