/*
 * Feeds presses, moves and releases into Input under a pointer id, runs a frame, and checks which
 * widget's component heard of them and what Ui and Input then report. A logging component hung on
 * a widget records the callbacks as short strings. Several events fed before one frame all arrive,
 * in the order they were fed.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/UI.h"
#include "platform/widgets/UiFixture.h"

using namespace tvx;

namespace {

// Writes "down 1", "drag 1", "up 1" ... for the pointers it is given.
class PointerLog : public Component {
  public:
    // Not cleared between frames, so an expectation lists everything since the component was
    // added.
    std::vector<std::string> got;
    PointerEvent last;
    void onPointerDown(const PointerEvent& e) override { note("down", e); }
    void onPointerDrag(const PointerEvent& e) override { note("drag", e); }
    void onPointerUp(const PointerEvent& e) override { note("up", e); }

  private:
    void note(const char* what, const PointerEvent& e) {
        got.push_back(std::string(what) + " " + std::to_string(e.pointerId));
        last = e;
    }
};

using Log = std::vector<std::string>;

class PointerDispatch : public tvxtest::UiFixture {
  protected:
    void press(int id, glm::vec2 p) { Input::feedPointer(id, PointerPhase::Down, p); }
    void move(int id, glm::vec2 p) { Input::feedPointer(id, PointerPhase::Move, p); }
    void release(int id, glm::vec2 p) { Input::feedPointer(id, PointerPhase::Up, p); }
};

TEST_F(PointerDispatch, TwoFingersHoldTwoWidgetsAtOnce) {
    auto left = widget("MoveStick", {0, 0}, {300, 300});
    auto right = widget("FireStick", {980, 0}, {300, 300});
    auto* l = left.object->addComponent<PointerLog>();
    auto* r = right.object->addComponent<PointerLog>();

    press(1, {100, 100});
    press(2, {1100, 100});
    frames(1);
    move(1, {120, 110});
    move(2, {1000, 50});
    frames(1);
    EXPECT_EQ(Ui::pressedObject(1), left.object);
    EXPECT_EQ(Ui::pressedObject(2), right.object);
    EXPECT_EQ(Input::pointers().size(), 2u);

    release(1, {120, 110});
    // Pointer 2 goes from (1000, 50) to (1010, 60). Its delta counts from the previous event,
    // giving (10, 10), while pressPosition stays where the finger first came down.
    move(2, {1010, 60});
    frames(1);
    EXPECT_EQ(l->got, (Log{"down 1", "drag 1", "up 1"}));
    EXPECT_EQ(r->got, (Log{"down 2", "drag 2", "drag 2"}));
    EXPECT_EQ(r->last.delta, glm::vec2(10, 10));
    EXPECT_EQ(r->last.pressPosition, glm::vec2(1100, 100));
    EXPECT_EQ(Ui::pressedObject(1), nullptr);
    // Fatal on failure, because the next line indexes the list.
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_EQ(Input::pointers()[0].id, 2);
}

TEST_F(PointerDispatch, DragAndReleaseFollowThePressWhereverThePointerGoes) {
    auto a = widget("A", {0, 0}, {100, 100});
    auto b = widget("B", {200, 0}, {100, 100});
    auto* la = a.object->addComponent<PointerLog>();
    auto* lb = b.object->addComponent<PointerLog>();
    press(0, {50, 50});
    move(0, {250, 50}); // now over B
    release(0, {250, 50});
    frames(1);
    // A spans 0 to 100, so (250, 50) lies outside it, yet the press at (50, 50) ties the pointer
    // to A until release. In the event, hovered is the widget under the pointer and pressed the
    // one that took the press.
    EXPECT_EQ(la->got, (Log{"down 0", "drag 0", "up 0"}));
    EXPECT_TRUE(lb->got.empty());
    EXPECT_EQ(la->last.hovered.get(), b.object);
    EXPECT_EQ(la->last.pressed.get(), a.object);
}

TEST_F(PointerDispatch, APressOnAPlainChildGoesToTheNearestParentThatTakesPointers) {
    // The stick's knob is drawn over its background; pressing the knob works the stick.
    auto background = widget("Background", {0, 0}, {200, 200});
    auto knob = widget("Knob", {75, 75}, {50, 50}, background.object);
    auto* stick = background.object->addComponent<PointerLog>();
    // The knob covers 75 to 125 on both axes, so this point hits it first. It has no component
    // that takes pointers, so the press climbs to its parent.
    press(3, {100, 100});
    frames(1);
    EXPECT_EQ(stick->got, (Log{"down 3"}));
    EXPECT_EQ(stick->last.hovered.get(), knob.object);
    EXPECT_EQ(stick->last.pressed.get(), background.object);
}

TEST_F(PointerDispatch, MissesHoversAndDisabledTakersGetNothing) {
    auto a = widget("A", {0, 0}, {100, 100});
    auto* la = a.object->addComponent<PointerLog>();
    move(0, {50, 50}); // a mouse hovering is no drag
    // This press misses A and so belongs to no widget; moving onto A while still held must not
    // start a drag there.
    press(0, {500, 500});
    move(0, {50, 50});
    release(0, {50, 50});
    frames(1);
    EXPECT_TRUE(la->got.empty());
    EXPECT_TRUE(Ui::isPointerOverWidget(0)); // the mouse rests over A now

    // Only the log is switched off. The Image stays enabled, so the widget still covers the
    // pointer.
    la->setEnabled(false);
    press(0, {50, 50});
    frames(1);
    EXPECT_TRUE(la->got.empty());
    EXPECT_TRUE(Ui::isPointerOverWidget(0)); // the widget still caught it
}

TEST_F(PointerDispatch, MouseLeftButtonIsThePrimaryPointersPress) {
    press(0, {10, 20});
    frames(1);
    EXPECT_TRUE(Input::getKeyDown("Mouse Left"));
    // Key names match whatever their case.
    EXPECT_TRUE(Input::getKey("mouse left"));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 20));
    EXPECT_FALSE(Ui::isPointerOverWidget(0));
    release(0, {30, 40});
    frames(1);
    EXPECT_TRUE(Input::getKeyUp("Mouse Left"));
    EXPECT_FALSE(Input::getKey("Mouse Left"));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(30, 40));
    EXPECT_EQ(Input::pointers().size(), 1u); // the mouse stays, unpressed
}

TEST_F(PointerDispatch, PressesEndWithTheirScene) {
    auto a = widget("A", {0, 0}, {100, 100});
    a.object->addComponent<PointerLog>();
    press(1, {50, 50});
    frames(1);
    // Finger 1 is still down here. By the next frame its press must be forgotten, or
    // pressedObject() would hand out a destroyed object.
    destroy(a.object);
    frames(1);
    EXPECT_EQ(Ui::pressedObject(1), nullptr);
    release(1, {50, 50}); // nobody to tell, nothing breaks
    frames(1);
}

} // namespace
