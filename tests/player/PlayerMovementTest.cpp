/*
 * Runs a player object through whole engine frames and checks its walking speed, which way it
 * faces and how it is held inside the level. The fixture builds player and camera, but each test
 * calls start() itself, so modes can be chosen first; input is then fed, frames are stepped, and
 * the movement component, body, sprite and event counters are read back. Touch mode, the knob and
 * the stick direction are static slots, not members of the player. Most facing tests run a frame
 * or two before they act, so that start-up work is not mistaken for the result.
 */
#include <ostream>

#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/UiRect.h"
#include "player/PlayerFixture.h"

using Tolvex::Aim;
using Tolvex::PlayerMovement;

namespace {

class PlayerMovementTest : public playertest::PlayerFixture {
  protected:
    // The base set-up comes first, since player and camera are made through it. start() is left
    // out on purpose: tests that need touch mode or another camera step set these before calling
    // it.
    void SetUp() override {
        PlayerFixture::SetUp();
        makePlayer();
        makeCamera();
    }
    // Touch controls with the aiming stick's knob as the facing source.
    tvx::UiRect* touchControls() {
        // These are statics, so they have to be filled before start() in the tests that use them.
        // The knob stays owned by its object; the returned pointer is only for moving it.
        Tolvex::GameManager::Mobile = true;
        auto* knobObject = tvx::Object::create("Knob");
        auto* knob = knobObject->addComponent<tvx::UiRect>();
        Tolvex::GameManager::fRt = knob;
        return knob;
    }
};

// The input is raw deflection, while the direction has length 1 or 0. For the input (0.06, -0.08),
// of length 0.1, the direction is (0.6, -0.8), so a light touch walks as fast as a full one.
struct SpeedCase {
    const char* name;
    bool touch;
    glm::vec2 input;
    glm::vec2 direction; // expected direction of travel, (0, 0) for standing
};
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class StickSpeed : public PlayerMovementTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(StickSpeed, AnyDeflectionWalksAtFullSpeed) {
    const SpeedCase& c = GetParam();
    if (c.touch) touchControls();
    start();
    if (c.touch) {
        // No joystick component exists in this test, so nothing overwrites the slot between here
        // and the frames below.
        VirtualJoystick::InputDirection = glm::vec3(c.input, 0.0f);
    } else {
        tvx::Input::feedAxis("Horizontal", c.input.x);
        tvx::Input::feedAxis("Vertical", c.input.y);
    }
    frames(2, kDt);
    // Speed 40 times 100, before the step length is applied: direction (0.6, -0.8) expects moveVel
    // (2400, -3200) and, further down, a body velocity of (48, -64).
    const glm::vec2 expected = c.direction * 40.0f * 100.0f;
    EXPECT_NEAR(move->moveVel.x, expected.x, 1e-3f);
    EXPECT_NEAR(move->moveVel.y, expected.y, 1e-3f);
    frames(1, kDt);
    // The body gets moveVel times the step length: 40 x 100 x 0.02 = 80 units per second.
    EXPECT_NEAR(body->velocity().x, expected.x * 0.02f, 1e-3f);
    EXPECT_NEAR(body->velocity().y, expected.y * 0.02f, 1e-3f);
    // The animation flag follows the raw input, not the resulting speed. The input 0.000001 is too
    // small to move the body, yet IsWalking is still expected to be true.
    EXPECT_EQ(animator->getBool("IsWalking"), c.input != glm::vec2(0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    KeyboardAndTouch, StickSpeed,
    ::testing::Values(SpeedCase{"keys full right", false, {1, 0}, {1, 0}},
                      SpeedCase{"half a stick right", false, {0.5f, 0}, {1, 0}},
                      SpeedCase{"keys up and left", false, {-1, 1}, {-0.70710678f, 0.70710678f}},
                      SpeedCase{"no keys", false, {0, 0}, {0, 0}},
                      SpeedCase{"touch half way up", true, {0, 0.5f}, {0, 1}},
                      SpeedCase{"touch a little down right", true, {0.06f, -0.08f}, {0.6f, -0.8f}},
                      SpeedCase{"touch below the dead input", true, {0.000001f, 0}, {0, 0}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(PlayerMovementTest, WalksEightyUnitsInASecondOfPhysics) {
    start();
    tvx::Input::feedKey("D", true);
    // One frame lets the key land before the start position is taken. The 50 frames after it make
    // one second, and the tolerance of 2 is little more than one step of 1.6 units.
    frames(1, kDt);
    const float x0 = player->position().x;
    frames(50, kDt);
    EXPECT_NEAR(player->position().x - x0, 80.0f, 2.0f);
}

// In the six cases that turn, the starting side is the opposite of the expected one, so a Face
// that did nothing would fail them.
struct FaceCase {
    const char* name;
    glm::vec2 offset; // target relative to the player
    bool startsRight;
    bool facesRight;
    bool turns; // onPlayerMove invoked by Face
};
void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << c.name;
}

class FaceRule : public PlayerMovementTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(FaceRule, FacesRightOnlyPastThreshold) {
    const FaceCase& c = GetParam();
    start();
    frames(1, kDt);
    // counterOn returns an index into counters. Hooking it up after the first frame keeps that
    // frame's events out of the count.
    const int moved = counterOn(move->playerMovementEvents.onPlayerMove);
    // facingRight and flipX describe the same state with opposite signs, so both are set together
    // to begin from a consistent player.
    move->facingRight = c.startsRight;
    sprite->flipX = !c.startsRight;
    move->Face(player->position() + glm::vec3(c.offset, 7.0f)); // the target's z is ignored
    EXPECT_EQ(move->facingRight, c.facesRight);
    EXPECT_EQ(sprite->flipX, !c.facesRight);
    EXPECT_EQ(counters[size_t(moved)]->count, c.turns ? 1 : 0);
}

// What counts is the x part of the normalised direction, with the limit between 0.29 and 0.31.
// Offset (10, 50) has length about 51, so x is about 0.2 and the player faces left although the
// target lies to the right. A zero offset has no direction and leaves everything as it was.
INSTANTIATE_TEST_SUITE_P(
    Threshold, FaceRule,
    ::testing::Values(FaceCase{"target to the right", {50, 0}, false, true, true},
                      FaceCase{"target to the left", {-50, 0}, true, false, true},
                      FaceCase{"straight up faces left", {0, 50}, true, false, true},
                      FaceCase{"slightly right of up faces left", {10, 50}, true, false, true},
                      FaceCase{"just under the threshold", {0.29f, 0.95708f}, true, false, true},
                      FaceCase{"just over the threshold", {0.31f, 0.95075f}, false, true, true},
                      FaceCase{"a target on the player turns nothing", {0, 0}, false, false, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(PlayerMovementTest, KeyboardModeFacesTheMousePointer) {
    start();
    frames(2, kDt);
    // The pointer is fed in screen coordinates, so the world point has to go through the camera,
    // after the frames that put it in place.
    const glm::vec3 left = camera->worldToScreen(player->position() - glm::vec3(60, 0, 0));
    tvx::Input::feedPointer(0, tvx::PointerPhase::Move, {left.x, left.y});
    frames(2, kDt);
    EXPECT_FALSE(move->facingRight);
    EXPECT_TRUE(sprite->flipX);
    const glm::vec3 right = camera->worldToScreen(player->position() + glm::vec3(60, 10, 0));
    tvx::Input::feedPointer(0, tvx::PointerPhase::Move, {right.x, right.y});
    frames(2, kDt);
    EXPECT_TRUE(move->facingRight);
}

TEST_F(PlayerMovementTest, AControllersRightStickAimsOverTheMouse) {
    start();
    frames(2, kDt);
    const glm::vec3 right = camera->worldToScreen(player->position() + glm::vec3(60, 0, 0));
    tvx::Input::feedPointer(0, tvx::PointerPhase::Move, {right.x, right.y});
    // The mouse is on the right and the stick points left, so facing left can only come from the
    // stick.
    tvx::Input::feedAxis("Aim Horizontal", -0.8f);
    frames(2, kDt);
    EXPECT_FALSE(move->facingRight) << "the stick points left";
    tvx::Input::feedAxis("Aim Horizontal", 0.1f); // inside the dead zone: the mouse again
    frames(2, kDt);
    EXPECT_TRUE(move->facingRight);
}

TEST_F(PlayerMovementTest, TheAimingStickTurnsThePlayerOncePerSwing) {
    tvx::UiRect* knob = touchControls();
    start();
    frames(1, kDt);
    const int flips = counterOn(move->playerMovementEvents.onPlayerFlip);
    auto flipCount = [&] { return counters[size_t(flips)]->count; };

    // Three frames with the knob held left must give one flip, not three: the event belongs to the
    // change of side.
    knob->anchoredPosition = {-20, 0};
    frames(3, kDt);
    EXPECT_FALSE(move->facingRight);
    EXPECT_TRUE(sprite->flipX);
    EXPECT_EQ(flipCount(), 1) << "held left turns nothing further";

    // The player faces left here, so an offset of exactly 1 would flip it back if the limit were
    // inclusive.
    knob->anchoredPosition = {1, 0};
    frames(2, kDt);
    knob->anchoredPosition = {-1, 0};
    frames(2, kDt);
    EXPECT_EQ(flipCount(), 1) << "a knob offset of exactly 1 or -1 turns nothing";

    knob->anchoredPosition = {20, 5};
    frames(2, kDt);
    EXPECT_TRUE(move->facingRight);
    EXPECT_FALSE(sprite->flipX);
    EXPECT_EQ(flipCount(), 2);
}

TEST_F(PlayerMovementTest, TouchFacingWithoutTheKnobSaysSo) {
    // Mobile is set directly instead of through touchControls(), so there is no knob to read. The
    // message is logged and the facing stays as it was.
    Tolvex::GameManager::Mobile = true;
    start();
    frames(2, kDt);
    EXPECT_TRUE(tvx::log::contains("No 'MobileJoystick2 Rect Transform' Attached !"));
    EXPECT_TRUE(move->facingRight);
}

TEST_F(PlayerMovementTest, AimingModesFaceTheSightWhileATargetIsNear) {
    start();
    frames(1, kDt);
    // The mode is switched on a running player. The first frame has no sight and must only log;
    // once one is set 40 units to the left, the next frame turns the player.
    move->AIMModes = Aim::FindClosestTarget;
    move->EnemyNear = true;
    frames(1, kDt);
    EXPECT_TRUE(tvx::log::contains("No 'Sight' Attached !"));

    auto* sight = tvx::Object::create("Sight");
    sight->setPosition(player->position() + glm::vec3(-40, 5, 0));
    move->sight = sight;
    frames(1, kDt);
    EXPECT_FALSE(move->facingRight);
}

TEST_F(PlayerMovementTest, AimingModesWithoutATargetFaceTheWalkAndKeepItAtRest) {
    start();
    frames(1, kDt);
    move->AIMModes = Aim::Manual;
    // Unlike the aiming stick, this mode raises the flip event on each step, not just on a change
    // of side. The bound is 2 for 3 frames because the key may need one to land.
    const int flips = counterOn(move->playerMovementEvents.onPlayerFlip);
    tvx::Input::feedKey("A", true);
    frames(3, kDt);
    EXPECT_TRUE(sprite->flipX);
    EXPECT_GE(counters[size_t(flips)]->count, 2) << "every step with h < 0 flips";
    tvx::Input::feedKey("A", false);
    // The release gets a frame of its own before the count is taken, otherwise a last flip could
    // fall into the comparison.
    frames(1, kDt);
    const int before = counters[size_t(flips)]->count;
    frames(3, kDt);
    EXPECT_TRUE(sprite->flipX) << "h = 0 keeps the last facing";
    EXPECT_EQ(counters[size_t(flips)]->count, before);
}

TEST_F(PlayerMovementTest, TheFirstFrameDoesNotThrowThePlayerOntoTheOrigin) {
    // The camera moves after the frame, so the player's first clamp comes
    // before any rectangle exists.
    start();
    frames(1, kDt);
    // The player must still be at its starting point, well inside the level. In the bounds, 1000
    // is the upper x limit and 600 the upper y limit; the zeros are the lower limits.
    EXPECT_EQ(player->position(), glm::vec3(500, 300, 0));
    EXPECT_TRUE(follow->boundsPublished());
    EXPECT_EQ(follow->bounderies, glm::vec4(1000, 0, 600, 0));
}

TEST_F(PlayerMovementTest, APositionOutsideTheLevelIsPulledToItsEdge) {
    start();
    // The first frame publishes the bounds, so the clamp has a rectangle to work with from the
    // second one on.
    frames(2, kDt);
    struct Case {
        glm::vec3 at, expected;
    };
    // Each axis is clamped by itself and z always ends at 0, even for a point that is already
    // inside, as the last case shows.
    for (const Case& c : {Case{{1500, 300, 0}, {1000, 300, 0}}, Case{{-20, -5, 3}, {0, 0, 0}},
                          Case{{400, 900, 0}, {400, 600, 0}}, Case{{250, 120, 4}, {250, 120, 0}}}) {
        player->setPosition(c.at);
        frames(1, kDt);
        EXPECT_EQ(player->position(), c.expected);
    }
    // Walking into the edge: the step moves the body out, the frame pulls it back.
    player->setPosition({999, 300, 0});
    // A step covers 1.6 units, so from 999 the body reaches 1000.6 and is put back to exactly
    // 1000, again on each later frame.
    tvx::Input::feedKey("D", true);
    frames(5, kDt);
    EXPECT_EQ(player->position().x, 1000.0f);
}

TEST_F(PlayerMovementTest, TheClampAlsoHoldsWithACameraMovingInThePhysicsStep) {
    // Set before start(), so the camera runs in the physics step from the beginning. The order of
    // camera and clamp differs from the default, but the results must be the same.
    follow->updateOptions = Tolvex::PhysicsStep;
    start();
    frames(1, kDt);
    EXPECT_EQ(player->position(), glm::vec3(500, 300, 0));
    player->setPosition({-300, 300, 0});
    frames(1, kDt);
    EXPECT_EQ(player->position().x, 0.0f);
}

} // namespace
