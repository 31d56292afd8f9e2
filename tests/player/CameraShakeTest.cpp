/*
 * Tests three ways of moving the view: a simple random jitter run by a timer, a damped swing along
 * an angle, and a kick that shifts just the camera's picture. The first two move the holder object
 * and leave it where they end, so the tests compare against recorded positions instead of
 * expecting a return. Time advances through frames with a fixed step, but StartShake also takes
 * its first step inside the call, using the length of the frame before it. The random generator is
 * seeded so that runs repeat.
 */
#include <cmath>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "player/CameraShake.h"
#include "support/EngineFixture.h"

using Tolvex::CameraShake;

namespace {

constexpr float kDt = 0.0625f;

struct CurveCase {
    float x, dampingPercent, expected;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failing case would show raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << "x " << c.x << ", percent " << c.dampingPercent;
}

class DampingCurveCases : public ::testing::TestWithParam<CurveCase> {};

TEST_P(DampingCurveCases, FallsFromOneToZero) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(CameraShake::DampingCurve(c.x, c.dampingPercent), c.expected, 1e-5f)
        << "x " << c.x << ", dampingPercent " << c.dampingPercent;
}

// Completion is clamped to 0 to 1, so -2 gives full strength and 3 gives none. In between the
// value is (1 - x^e)^3, with the exponent e set by the percent.
INSTANTIATE_TEST_SUITE_P(Shape, DampingCurveCases,
                         ::testing::Values(CurveCase{0, 0.3f, 1}, CurveCase{1, 0.3f, 0},
                                           CurveCase{-2, 0.7f, 1}, CurveCase{3, 0.7f, 0},
                                           // dampingPercent 0: exponent 2, (1 - 0.25)^3
                                           CurveCase{0.5f, 0, 0.421875f},
                                           // dampingPercent 1: exponent 0.25, (1 - 0.5^0.25)^3
                                           CurveCase{0.5f, 1, 0.0040192f},
                                           // the percent is clamped like the completion
                                           CurveCase{0.5f, -1, 0.421875f}, CurveCase{0.5f, 5, 0.0040192f}));

TEST(DampingCurve, ALowPercentKeepsTheStrengthLonger) {
    // Both ends are left out because the curve is 1 at 0 and 0 at 1 whatever the percent, and a
    // strict comparison would fail there.
    for (float x = 0.05f; x < 1.0f; x += 0.1f) {
        EXPECT_GT(CameraShake::DampingCurve(x, 0.1f), CameraShake::DampingCurve(x, 0.9f)) << x;
        EXPECT_GE(CameraShake::DampingCurve(x, 0.5f), CameraShake::DampingCurve(x + 0.05f, 0.5f)) << x;
    }
}

class CameraShakeTest : public tvxtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tvx::Random::seed(7);
        holder = tvx::Object::create("Camera Holder");
        holder->setPosition({100, 50, 0});
        shake = holder->addComponent<CameraShake>();
        // Runs a frame so that the component is under way before a test asks for a shake; its
        // length is also what the first step of StartShake counts.
        frames(1, kDt);
    }
    // Settings shared by the damped tests. The angle is in degrees, and noise is off unless asked
    // for, so that the path is a straight line.
    static CameraShake::Properties swing(float angle, float duration, float noise = 0) {
        return {.angle = angle,
                .strength = 10,
                .maxSpeed = 400,
                .minSpeed = 100,
                .duration = duration,
                .noisePercent = noise,
                .dampingPercent = 0.5f};
    }
    tvx::Object* holder = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, StartsWithoutASimpleShake) {
    // A negative timer means no simple shake. It is not counted down further while idle, as it
    // still reads -0.1 after the frame in SetUp.
    EXPECT_FLOAT_EQ(shake->shakeTimer, -0.1f);
    EXPECT_EQ(holder->position(), glm::vec3(100, 50, 0));
}

TEST_F(CameraShakeTest, ASimpleShakeOfDurationZeroJittersForExactlyOneFrame) {
    shake->ShakeCamera(4, 0);
    frames(1, kDt);
    const glm::vec3 after = holder->position();
    EXPECT_NE(after, glm::vec3(100, 50, 0));
    EXPECT_LE(glm::distance(after, glm::vec3(100, 50, 0)), 4.0f);
    EXPECT_EQ(after.z, 0.0f);
    frames(5, kDt);
    // The holder stays at its jittered place and is not put back. A timer of 0 still counts as
    // running, which gives the single frame of movement.
    EXPECT_EQ(holder->position(), after);
}

TEST_F(CameraShakeTest, ASimpleShakeAccumulatesItsJitterUntilTheTimerRunsOut) {
    shake->ShakeCamera(2, 0.25f); // timer 0.25, 0.1875, ... 0: five frames
    std::vector<glm::vec3> seen{holder->position()};
    for (int i = 0; i < 8; ++i) {
        frames(1, kDt);
        seen.push_back(holder->position());
    }
    int moves = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
        // The amount limits the step from the previous position, not the distance from the start,
        // so the holder may wander further than 2 in total.
        EXPECT_LE(glm::distance(seen[i], seen[i - 1]), 2.0f);
        if (seen[i] != seen[i - 1]) ++moves;
    }
    EXPECT_EQ(moves, 5);
    EXPECT_LT(shake->shakeTimer, 0);
}

TEST_F(CameraShakeTest, ANewSimpleShakeRestartsTheTimer) {
    shake->ShakeCamera(1, 0.1f);
    frames(1, kDt);
    shake->ShakeCamera(3, 1);
    EXPECT_FLOAT_EQ(shake->shakeTimer, 1);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 3);
}

TEST_F(CameraShakeTest, WithoutNoiseTheSwingsGoToAndFroAlongTheAngleAndShrink) {
    const glm::vec3 start = holder->localPosition();
    const glm::vec2 axis{std::cos(0.5f), std::sin(0.5f)}; // the angle below, in radians
    shake->StartShake(swing(0.5f * 57.2957795f, 0.5f));
    // The first step ran at once and moved along the angle, not against it.
    EXPECT_GT(glm::dot(glm::vec2(holder->localPosition() - start), axis), 0.0f);
    // Signed distances from the start along the axis. The leading 0 stands for the place before
    // the step made inside StartShake.
    std::vector<float> along{0.0f};
    // The limit of 40 frames, 2.5 seconds, keeps a shake that never ends from hanging the test.
    for (int i = 0; i < 40 && shake->dampedShakeRunning(); ++i) {
        const glm::vec2 off = glm::vec2(holder->localPosition() - start);
        // The axis has length 1, so this cross product is the distance from the line.
        EXPECT_NEAR(off.x * axis.y - off.y * axis.x, 0.0f, 1e-3f) << "off the line at frame " << i;
        along.push_back(glm::dot(off, axis));
        frames(1, kDt);
    }
    // Each swing turns back at a turning point, and each is shorter than the one before.
    std::vector<float> turning{0.0f};
    for (size_t i = 1; i + 1 < along.size(); ++i) {
        // Strict on the left and loose on the right, so a flat top counts once: in 3, 5, 5, 2 the
        // first 5 is a peak and the second is not.
        const bool peak = along[i] > along[i - 1] && along[i] >= along[i + 1];
        const bool trough = along[i] < along[i - 1] && along[i] <= along[i + 1];
        if (peak || trough) turning.push_back(along[i]);
    }
    const int turns = int(turning.size()) - 1;
    for (size_t i = 2; i < turning.size(); ++i) {
        // Neighbouring swings must have opposite signs. Turning points 0, 8, 1 give swings of 8
        // and -7: the product is negative, and 7 is no longer than 8.
        EXPECT_LT((turning[i] - turning[i - 1]) * (turning[i - 1] - turning[i - 2]), 0.0f) << "no turn back";
        EXPECT_LE(std::abs(turning[i] - turning[i - 1]), std::abs(turning[i - 1] - turning[i - 2]) + 1e-4f);
    }
    EXPECT_GE(turns, 2);
}

TEST_F(CameraShakeTest, ADampedShakeOfHalfASecondStopsSoonAfterHalfASecond) {
    const float dt = 1.0f / 120.0f;
    // Without this frame the first step would count the 0.0625 s frame from SetUp, and elapsed
    // would start out wrong.
    frames(1, dt);
    // The first step runs at once and counts the frame just run.
    shake->StartShake(swing(30, 0.5f, 0.4f));
    float elapsed = dt;
    while (shake->dampedShakeRunning() && elapsed < 5) {
        frames(1, dt);
        elapsed += dt;
    }
    EXPECT_GE(elapsed, 0.5f);
    EXPECT_LE(elapsed, 0.6f);
    const glm::vec3 rest = holder->localPosition();
    frames(10, dt);
    EXPECT_EQ(holder->localPosition(), rest) << "the camera is left where the last swing ended";
}

TEST_F(CameraShakeTest, ANewDampedShakeReplacesTheRunningOne) {
    shake->StartShake(swing(0, 10)); // along x for a long while
    frames(3, kDt);
    const float x = holder->localPosition().x;
    // The two shakes use perpendicular axes, so a change in x after this call could come from
    // nothing but the first one.
    shake->StartShake(swing(90, 10)); // along y only
    for (int i = 0; i < 20; ++i) {
        frames(1, kDt);
        EXPECT_NEAR(holder->localPosition().x, x, 1e-3f) << "the old shake still moves the camera";
    }
    EXPECT_TRUE(shake->dampedShakeRunning());
}

TEST_F(CameraShakeTest, ADampedShakeOfDurationZeroEndsAtOnce) {
    shake->StartShake(swing(0, 0));
    frames(3, kDt);
    EXPECT_FALSE(shake->dampedShakeRunning());
}

// The kick moves only the picture: the camera stays where the follow put it,
// so the world point under the pointer is the same, and the random stream is
// untouched, so a replay plays the same.
TEST_F(CameraShakeTest, AKickMovesThePictureNotTheCameraAndEasesHome) {
    auto* child = tvx::Object::create("Camera", holder);
    auto* cam = child->addComponent<tvx::Camera>();
    const glm::vec3 aimBefore = cam->screenToWorld({100, 100, 0});
    tvx::Random::seed(11);
    // Notes the number that seed 11 yields first, then seeds again. The same number at the end
    // shows that the kick left the stream alone.
    const uint64_t next = tvx::Random::next64();
    tvx::Random::seed(11);

    // The direction is used without its length: (-3, 0) with a distance of 4 shifts the picture by
    // -4, not -12.
    shake->Kick({-3, 0}, 4); // toward a hit on the left
    frames(1, kDt);
    EXPECT_FLOAT_EQ(cam->pictureOffset.x, -4.0f) << "the whole distance at once";
    EXPECT_FLOAT_EQ(cam->pictureOffset.y, 0.0f);
    EXPECT_EQ(holder->position(), glm::vec3(100, 50, 0));
    EXPECT_EQ(cam->screenToWorld({100, 100, 0}), aimBefore) << "the pointer aims where it did";
    float last = 4;
    for (int i = 0; i < 3; ++i) {
        frames(1, kDt); // 0.0625 s each: 0.18 s is gone within three
        EXPECT_LT(glm::length(cam->pictureOffset), last);
        last = glm::length(cam->pictureOffset);
    }
    EXPECT_EQ(cam->pictureOffset, glm::vec2(0, 0));
    EXPECT_EQ(tvx::Random::next64(), next) << "no random number drawn";

    // A weaker kick does not cut a harder one short; with shakes off there is none.
    shake->Kick({0, 1}, 5);
    shake->Kick({1, 0}, 1);
    frames(1, kDt);
    EXPECT_FLOAT_EQ(cam->pictureOffset.y, 5.0f);
    // Four frames are 0.25 s, longer than the 0.18 s of a kick, so an offset seen later would have
    // to come from the kick made with shakes off.
    frames(4, kDt);
    CameraShake::shakeOn = false;
    shake->Kick({1, 0}, 5);
    frames(1, kDt);
    // The switch is static and outlives the test, so it is turned back on before the check.
    CameraShake::shakeOn = true;
    EXPECT_EQ(cam->pictureOffset, glm::vec2(0, 0));
}

} // namespace
