/*
 * Checks a Camera's conversions between screen pixels and world units, the rectangle it sees, and
 * which camera counts as the main one. The fixture opens no window, so the numbers rest on a fixed
 * 1280 x 720 screen. From that height and `size`, half the view's height in world units, follow
 * the scale, the view's width and both conversions.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Object.h"
#include "support/EngineFixture.h"

using namespace tvx;

namespace {

class CameraTest : public tvxtest::EngineFixture {
  protected:
    Camera* makeCamera(glm::vec3 at, float size, const char* name = "Camera") {
        Object* o = Object::create(name);
        o->setPosition(at);
        auto* c = o->addComponent<Camera>();
        c->size = size;
        return c;
    }
};

TEST_F(CameraTest, WithoutAWindowTheScreenIsTheVirtual1280x720) {
    Camera* c = makeCamera({0, 0, -10}, 100);
    EXPECT_EQ(c->pixelWidth(), 1280);
    EXPECT_EQ(c->pixelHeight(), 720);
    // 720 pixels over 2 x 100 units gives 3.6.
    EXPECT_FLOAT_EQ(c->pixelsPerUnit(), 3.6f);
}

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
    Camera* c = makeCamera({50, -20, -10}, 100);
    struct Case {
        glm::vec3 screen;
        glm::vec3 world;
    };
    // Half height 100 over 360 pixels: 3.6 pixels per unit; the half width is 177.78 units.
    const Case cases[] = {
        {{640, 360, 0}, {50, -20, -10}},
        {{0, 0, 0}, {50 - 640 / 3.6f, -120, -10}},
        {{1280, 720, 0}, {50 + 640 / 3.6f, 80, -10}},
        {{640, 720, 10}, {50, 80, 0}},
        {{676, 324, 0}, {60, -30, -10}},
    };
    // Screen y grows upward from the bottom-left, and screen z is the distance in front of the
    // camera. In the last case (676, 324) is 36 pixels right of and 36 below the centre, so 10
    // units each way from (50, -20): (60, -30).
    for (const Case& k : cases) {
        const glm::vec3 w = c->screenToWorld(k.screen);
        EXPECT_NEAR(w.x, k.world.x, 1e-3f);
        EXPECT_NEAR(w.y, k.world.y, 1e-3f);
        EXPECT_NEAR(w.z, k.world.z, 1e-3f);
        const glm::vec3 s = c->worldToScreen(k.world);
        EXPECT_NEAR(s.x, k.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, k.screen.y, 1e-2f);
        EXPECT_NEAR(s.z, k.screen.z, 1e-3f);
    }
}

TEST_F(CameraTest, TheViewRectangleFollowsSizeAndAspect) {
    Camera* c = makeCamera({10, 10, 0}, 90);
    // Half the width is 90 x 1280 / 720 = 160 units.
    EXPECT_NEAR(c->viewMin().x, 10 - 160, 1e-3f);
    EXPECT_NEAR(c->viewMax().y, 100, 1e-3f);
    // The new size must count at once, with no frame run in between.
    c->size = 45;
    EXPECT_NEAR(c->viewMax().x, 10 + 80, 1e-3f);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = makeCamera({}, 10, "First");
    Camera* second = makeCamera({}, 10, "Second");
    EXPECT_EQ(Camera::main(), first);
    second->object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), second);
    // A disabled camera loses its claim despite the tag, so the choice falls back to the first
    // one.
    second->setEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    // An inactive object rules out its camera just as disabling the component does.
    first->object().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    second->setEnabled(true);
    EXPECT_EQ(Camera::main(), second);
}

TEST_F(CameraTest, ADestroyedCameraIsNoLongerMain) {
    Camera* c = makeCamera({}, 10);
    destroy(&c->object());
    // The frame lets the destruction take effect before main() is asked again.
    frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
