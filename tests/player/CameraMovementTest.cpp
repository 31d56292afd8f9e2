/*
 * Checks where the follow puts the camera and how large it makes the view for a given player,
 * level rectangle, input and settings. The fixture sets smoothing factors so large that the follow
 * covers the whole way in one move, which lets most tests compare with exact positions; the tests
 * about easing lower a factor first. Each test sets up its state, runs frames of 0.02 s and reads
 * the camera back. The last two add a second follow to a new object to see what it finds by
 * itself.
 */
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/Log.h"
#include "player/PlayerFixture.h"

namespace {

class CameraMovementTest : public playertest::PlayerFixture {
  protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The player has to exist before makeCamera, which hands it to the game manager, and it is
        // switched on last, when the level and the camera are in place.
        makePlayer();
        // A level of 2000 x 1200 world units.
        makeCamera(Tolvex::AfterFrame, {0, 2000, 0, 1200});
        start();
    }
    // The camera's size is half the view's height in world units, so the aspect ratio turns it
    // into half the width: size 100 in a 16:9 view gives about 177.8.
    float halfWidth() const {
        return camera->size * float(camera->pixelWidth()) / float(camera->pixelHeight());
    }
};

TEST_F(CameraMovementTest, WithoutLookAheadTheCameraCentresOnThePlayer) {
    tvx::Input::feedPointer(0, tvx::PointerPhase::Move, {1200, 700}); // must not be read
    frames(3, kDt);
    EXPECT_FLOAT_EQ(cameraObject->position().x, 500);
    EXPECT_FLOAT_EQ(cameraObject->position().y, 300);
    EXPECT_FLOAT_EQ(cameraObject->position().z, -100) << "the follow keeps the camera's depth";
    EXPECT_EQ(follow->h, 0.0f);
}

TEST_F(CameraMovementTest, TheViewStaysInsideTheLevelWithItsMargins) {
    // The margins come on top of the level rectangle: the left limit for the camera's centre is 0
    // + 10 plus half the view's width, the right one 2000 - 30 minus it.
    follow->bounds[1] = {.name = "cave", .minX = 10, .minY = 20, .maxX = 30, .maxY = 40};
    struct Case {
        glm::vec3 player;
        glm::vec2 expected; // as functions of the view's half sizes below
    };
    frames(1, kDt);
    follow->boundsOffsetIndex = 1; // after the first frame, which takes it from the generation type
    const float w = halfWidth(), hh = camera->size;
    for (const Case& c :
         {Case{{5, 5, 0}, {10 + w, 20 + hh}}, Case{{1995, 1195, 0}, {2000 - 30 - w, 1200 - 40 - hh}},
          Case{{1000, 600, 0}, {1000, 600}}}) {
        player->setPosition(c.player);
        frames(2, kDt);
        EXPECT_NEAR(cameraObject->position().x, c.expected.x, 1e-3f);
        EXPECT_NEAR(cameraObject->position().y, c.expected.y, 1e-3f);
    }
}

TEST_F(CameraMovementTest, AViewWiderThanTheLevelSitsOnTheLowerBound) {
    // The view is at least 200 units high in a level of 40, so the limits cross: the lower one is
    // 100, the upper one 40 - 100 = -60. The lower one has to win.
    levelGen->maximumX = 50;
    levelGen->maximumY = 40;
    player->setPosition({20, 20, 0});
    frames(3, kDt);
    EXPECT_NEAR(cameraObject->position().x, halfWidth(), 1e-3f);
    EXPECT_NEAR(cameraObject->position().y, camera->size, 1e-3f);
}

TEST_F(CameraMovementTest, ZoomsOutWithThePlayersSpeed) {
    follow->smoothValue = 5; // a tenth of the way per 0.02 s step
    // After 200 steps 0.9^200 of the gap is left, less than a billionth, so the size can be
    // compared with its target.
    frames(200, kDt);
    EXPECT_NEAR(camera->size, 100.0f, 1e-3f) << "at rest: minCameraSize";
    EXPECT_NEAR(follow->scrH, camera->size, 1e-6f);
    EXPECT_NEAR(follow->scrW, halfWidth(), 1e-3f);

    player->setPosition({1000, 600, 0});
    tvx::Input::feedKey("D", true);
    frames(2, kDt); // the key lands after the first frame's physics step
    const float first = camera->size;
    EXPECT_GT(first, 100.0f);
    EXPECT_LT(first, 150.0f) << "the zoom eases toward the wanted size";
    move->moveSpeed = 200; // 400 units per second, past the cut-off of 200
    // At 400 units per second the next 200 frames carry the player 1600 units; starting at x 100
    // keeps the run inside the level's 2000.
    player->setPosition({100, 600, 0});
    frames(200, kDt);
    EXPECT_NEAR(camera->size, 150.0f, 1e-3f) << "at or past cutOff: maxCameraSize";

    // 100 of the cut-off's 200 is one half, so the size wanted is 100 + 0.5 * (150 - 100) = 125.
    move->moveSpeed = 50; // 100 units per second: half way
    player->setPosition({100, 600, 0});
    frames(200, kDt);
    EXPECT_NEAR(camera->size, 125.0f, 1e-2f);
}

TEST_F(CameraMovementTest, LooksAheadAlongTheMovementStickWithTouchControls) {
    Tolvex::GameManager::Mobile = true;
    follow->offset = 40;
    // The stick's vector has length 1, so the camera aims a full offset of 40 away, at (1024,
    // 568).
    VirtualJoystick::InputDirection = {0.6f, -0.8f, 0};
    player->setPosition({1000, 600, 0});
    frames(2, kDt);
    EXPECT_NEAR(cameraObject->position().x, 1000 + 0.6f * 40, 1e-3f);
    EXPECT_NEAR(cameraObject->position().y, 600 - 0.8f * 40, 1e-3f);
}

TEST_F(CameraMovementTest, LooksAheadTowardThePointerByLessThanTheOffset) {
    follow->offset = 40;
    player->setPosition({1000, 600, 0});
    // The camera has to settle on the player first, because worldToScreen depends on where the
    // camera stands.
    frames(2, kDt);
    // The pointer 100 units right of the player, in the camera's plane 100 units deep.
    const glm::vec3 screen = camera->worldToScreen(player->position() + glm::vec3(100, 0, 0));
    tvx::Input::feedPointer(0, tvx::PointerPhase::Move, {screen.x, screen.y});
    frames(1, kDt);
    // The direction is (100, 0, 100) with the depth included, and 100 / sqrt(20000) = 0.7071. That
    // is why the look-ahead stays below the full 40.
    EXPECT_NEAR(follow->h, 0.70710678f, 2e-3f) << "depth enters the normalisation";
    EXPECT_NEAR(follow->v, 0.0f, 2e-3f);
    frames(1, kDt);
    // Only a range is checked here: once the camera moves, the same screen point lies over another
    // world point.
    EXPECT_GT(cameraObject->position().x, 1000.0f);
    EXPECT_LT(cameraObject->position().x, 1040.0f);
}

TEST_F(CameraMovementTest, LooksAheadAlongAControllersRightStick) {
    follow->offset = 40;
    player->setPosition({1000, 600, 0});
    // A fully tilted stick gives the whole offset, 600 + 40 = 640, unlike the pointer.
    tvx::Input::feedAxis("Aim Vertical", 1.0f);
    frames(2, kDt);
    EXPECT_NEAR(follow->v, 1.0f, 1e-4f);
    EXPECT_NEAR(cameraObject->position().y, 640, 1e-3f);
}

TEST_F(CameraMovementTest, FollowsAFractionOfTheWayPerMove) {
    follow->offsetSmoothing = 10; // a fifth of the way per 0.02 s
    player->setPosition({1000, 600, 0});
    // The camera is put 500 units behind in x by hand, so a single frame shows the fraction: 500 +
    // 0.2 * 500 = 600. The depth takes no part in the easing.
    cameraObject->setPosition({500, 300, -100});
    frames(1, kDt);
    EXPECT_NEAR(cameraObject->position().x, 500 + 0.2f * 500, 1e-2f);
    EXPECT_NEAR(cameraObject->position().z, -100, 1e-4f);
}

TEST_F(CameraMovementTest, AMissingMarginEntryKeepsNoMarginAndSaysSo) {
    // Without an entry for index 0 the level's own edge still holds, so the camera stops half a
    // view's width from x = 0.
    follow->bounds.clear();
    player->setPosition({0, 0, 0});
    frames(2, kDt);
    EXPECT_TRUE(tvx::log::contains("CameraMovement: bounds has no entry 0; the view keeps no extra margin"));
    EXPECT_NEAR(cameraObject->position().x, halfWidth(), 1e-3f);
    EXPECT_TRUE(follow->boundsPublished());
}

TEST_F(CameraMovementTest, TakesItsMarginsFromTheGenerationType) {
    // This has to be set before any frame runs, since the follow takes its index in its first one.
    // The second follow is given no player or body and has to find both.
    levelGen->generationType = Tolvex::_new;
    auto* other = tvx::Object::create("Second Camera");
    auto* cam2 = other->addComponent<tvx::Camera>();
    auto* follow2 = other->addComponent<Tolvex::CameraMovement>();
    (void)cam2;
    frames(1, kDt);
    EXPECT_EQ(follow2->boundsOffsetIndex, 1);
    EXPECT_EQ(follow2->player.get(), player);
    EXPECT_EQ(follow2->rig.get(), body);
}

TEST_F(CameraMovementTest, WithoutACameraItSaysSoAndStaysPut) {
    auto* lone = tvx::Object::create("No Camera Here");
    lone->setPosition({7, 7, 0});
    auto* follow2 = lone->addComponent<Tolvex::CameraMovement>();
    follow2->updateOptions = Tolvex::AfterFrame;
    // With this factor a working follow would jump to the player in one frame, so an unchanged
    // position shows that it did not move at all.
    follow2->offsetSmoothing = 1000;
    frames(2, kDt);
    EXPECT_TRUE(tvx::log::contains("No Camera!"));
    EXPECT_EQ(lone->position(), glm::vec3(7, 7, 0));
}

} // namespace
