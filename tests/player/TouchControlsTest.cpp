/*
 * Drives the on-screen sticks and the fire button with fed pointer events and reads back what they
 * report. A test builds its widgets, runs a frame, feeds presses, drags or lifts by finger id, and
 * runs another frame before looking at the result. The sticks publish their directions in static
 * members, one for each stick type, so those values are shared state that outlives a test's
 * objects. The button keeps its state in its own component.
 */
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/UI.h"
#include "platform/widgets/UiFixture.h"
#include "player/PlayerFixture.h"
#include "player/ShootButton.h"
#include "player/VirtualJoystick.h"
#include "player/VirtualJoystick2.h"

namespace {

// One over the square root of two: each component of a unit vector pointing along a diagonal.
constexpr float kDiag = 0.70710678f;

class TouchControls : public tvxtest::UiFixture {
  protected:
    // The slots are reset at both ends of a test, so a direction left by an earlier one cannot be
    // taken for this one's result.
    void SetUp() override {
        UiFixture::SetUp();
        playertest::resetPlayerSlots();
    }
    void TearDown() override {
        playertest::resetPlayerSlots();
        UiFixture::TearDown();
    }

    // Handles to a built stick: area is the background's rectangle, which a floating stick moves,
    // and knob is the child's.
    struct Stick {
        tvx::Object* object;
        tvx::UiRect* area;
        tvx::UiRect* knob;
    };
    // A 300 x 300 background at `pos` (its pivot corner), with a knob child.
    template <class T> Stick stick(const char* name, glm::vec2 pos, glm::vec2 pivot) {
        Widget w = widget(name, pos, {300, 300});
        // Both anchors sit at the parent's origin corner, so anchoredPosition can be compared
        // directly with the points fed as touches.
        w.rect->anchorMin = w.rect->anchorMax = {0, 0};
        // The pivot decides which corner pos names: {0, 0} at (100, 100) spans 100..400 on both
        // axes, while {1, 1} at (1200, 400) spans 900..1200 by 100..400.
        w.rect->pivot = pivot;
        auto* knobObject = tvx::Object::create("Knob", w.object);
        auto* knob = knobObject->addComponent<tvx::UiRect>();
        knob->sizeDelta = {100, 100};
        knobObject->addComponent<tvx::Image>();
        w.object->addComponent<T>();
        return {w.object, w.rect, knob};
    }
    static void press(int id, glm::vec2 p) { tvx::Input::feedPointer(id, tvx::PointerPhase::Down, p); }
    static void drag(int id, glm::vec2 p) { tvx::Input::feedPointer(id, tvx::PointerPhase::Move, p); }
    static void lift(int id, glm::vec2 p) { tvx::Input::feedPointer(id, tvx::PointerPhase::Up, p); }
    static void expectNear(glm::vec3 got, glm::vec2 want) {
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_EQ(got.z, 0.0f);
    }
};

TEST_F(TouchControls, TheMovementStickFollowsTheTouchAndCentresOnRelease) {
    Stick s = stick<VirtualJoystick>("Move Stick", {100, 100}, {0, 0});
    // A stale value, planted to show that the stick clears it without a touch.
    VirtualJoystick::InputDirection = {0.5f, 0.5f, 0};
    frames(1);
    expectNear(VirtualJoystick::InputDirection, {0, 0}); // cleared on the first frame

    press(0, {250, 250}); // the centre
    frames(1);
    expectNear(VirtualJoystick::InputDirection, {0, 0});
    // The corner is a full 150 from the centre on both axes, which would give (1, 1); the length
    // is held to 1, leaving about 0.707 on each. The knob follows at 100 units for a full push.
    drag(0, {400, 400}); // the top-right corner
    frames(1);
    expectNear(VirtualJoystick::InputDirection, {kDiag, kDiag});
    EXPECT_NEAR(s.knob->anchoredPosition.x, kDiag * 100, 1e-3f);
    EXPECT_NEAR(s.knob->anchoredPosition.y, kDiag * 100, 1e-3f);
    drag(0, {900, 250}); // far beyond the right edge
    frames(1);
    expectNear(VirtualJoystick::InputDirection, {1, 0});
    EXPECT_NEAR(s.knob->anchoredPosition.x, 100, 1e-3f);

    lift(0, {900, 250});
    frames(1);
    EXPECT_EQ(VirtualJoystick::InputDirection, glm::vec3(0));
    EXPECT_EQ(s.knob->anchoredPosition, glm::vec2(0, 0));
}

TEST_F(TouchControls, APivotAtTheFarCornerMapsItsOriginCornerToUpRight) {
    stick<VirtualJoystick2>("Aim Stick", {1200, 400}, {1, 1}); // spans 900..1200 x 100..400
    frames(1);
    // The touch lands on the pivot itself, yet it must read as up-right: direction is measured
    // from the centre of the area, (1050, 250), and not from the pivot.
    press(1, {1200, 400});
    frames(1);
    expectNear(VirtualJoystick2::InputDirection2, {kDiag, kDiag});
    drag(1, {1050, 250});
    frames(1);
    expectNear(VirtualJoystick2::InputDirection2, {0, 0});
    EXPECT_EQ(VirtualJoystick::InputDirection, glm::vec3(0)) << "each stick has its own slot";
}

TEST_F(TouchControls, TwoFingersWorkBothSticksAndTheButtonAtOnce) {
    Stick move = stick<VirtualJoystick>("Move Stick", {50, 50}, {0, 0});
    stick<VirtualJoystick2>("Aim Stick", {900, 50}, {0, 0});
    Widget fire = widget("Fire", {700, 50}, {120, 120});
    auto* button = fire.object->addComponent<ShootButton>();
    frames(1);

    press(1, {200, 350});  // movement stick, straight up
    press(2, {1050, 200}); // aiming stick, centre
    press(3, {760, 110});  // fire button
    frames(1);
    // Fingers 1 and 3 send nothing new here, so the checks below also show that a held stick and
    // button keep their state.
    drag(2, {900, 200}); // aiming stick, hard left
    frames(1);
    expectNear(VirtualJoystick::InputDirection, {0, 1});
    expectNear(VirtualJoystick2::InputDirection2, {-1, 0});
    EXPECT_TRUE(button->buttonDown);

    // Pressing the knob works the stick too.
    lift(1, {200, 350});
    frames(1);
    EXPECT_EQ(VirtualJoystick::InputDirection, glm::vec3(0));
    const glm::vec2 knobAt = glm::vec2(move.knob->position());
    // 40 units right of the knob's middle is still on the knob, whose half width is 50. Over the
    // stick's half width of 150 that is about 0.27, hence the bound of 0.2.
    press(1, knobAt + glm::vec2(40, 0));
    frames(1);
    EXPECT_GT(VirtualJoystick::InputDirection.x, 0.2f);

    lift(3, {760, 110});
    frames(1);
    EXPECT_FALSE(button->buttonDown);
    // The other finger still holds its stick.
    expectNear(VirtualJoystick2::InputDirection2, {-1, 0});
}

TEST_F(TouchControls, HidingTheControlsLetsGoOfThem) {
    Stick s = stick<VirtualJoystick>("Move Stick", {50, 50}, {0, 0});
    Widget fire = widget("Fire", {700, 50}, {120, 120});
    auto* button = fire.object->addComponent<ShootButton>();
    frames(1);
    press(1, {350, 200});
    press(2, {760, 110});
    frames(1);
    ASSERT_GT(VirtualJoystick::InputDirection.x, 0.5f);
    ASSERT_TRUE(button->buttonDown);
    // No frame runs between hiding and the checks, so the release has to happen within setActive
    // itself; a hidden control would otherwise stay held.
    s.object->setActive(false);
    fire.object->setActive(false);
    EXPECT_EQ(VirtualJoystick::InputDirection, glm::vec3(0));
    EXPECT_FALSE(button->buttonDown);
}

} // namespace

namespace {

TEST_F(TouchControls, AFloatingStickCentresUnderThePressAndGoesHomeOnRelease) {
    // A static switch shared by the sticks, so it is turned off again at the end of the test.
    StickBase::floating = true;
    Stick s = stick<VirtualJoystick>("Move Stick", {100, 100}, {0, 0}); // spans 100..400
    frames(1);
    press(0, {150, 330}); // off centre, inside the stick
    frames(1);
    // The area's corner lands half its size from the finger: 150 - 150 = 0 and 330 - 150 = 180.
    EXPECT_NEAR(s.area->anchoredPosition.x, 0, 1e-3f) << "re-centred under the finger";
    EXPECT_NEAR(s.area->anchoredPosition.y, 180, 1e-3f);
    expectNear(VirtualJoystick::InputDirection, {0, 0}); // a fresh press steers nowhere
    // 150 to the right of the press is a full push from the new centre. Measured from the old
    // centre, (250, 250), it would point up and to the right instead.
    drag(0, {300, 330});
    frames(1);
    expectNear(VirtualJoystick::InputDirection, {1, 0});
    lift(0, {300, 330});
    frames(1);
    EXPECT_EQ(s.area->anchoredPosition, glm::vec2(100, 100));
    StickBase::floating = false;
}

} // namespace
