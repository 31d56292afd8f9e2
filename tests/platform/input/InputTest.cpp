/*
 * Feeds key, axis and pointer events into Input by hand and checks what a game then reads back. A
 * test feeds, runs a frame so that the feed takes effect, and only then queries; where the exact
 * frame matters, a component on a live object does the reading from its own update. A fed key or
 * analog value stays in force over the following frames until another feed changes it. The last
 * test leaves Input and switches the answer of Device::isMobile().
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"

using namespace tvx;

namespace {

class InputState : public tvxtest::EngineFixture {};

TEST_F(InputState, AxesFollowTheirKeys) {
    struct Case {
        std::vector<const char*> held;
        float horizontal, vertical;
    } cases[] = {
        {{}, 0, 0},
        {{"D"}, 1, 0},
        {{"A"}, -1, 0},
        {{"Left"}, -1, 0},
        {{"Right", "D"}, 1, 0},
        {{"A", "D"}, 0, 0},
        {{"W"}, 0, 1},
        {{"Down"}, 0, -1},
        {{"W", "D"}, 1, 1},
        {{"s", "left"}, -1, -1}, // names are matched without regard to case
        {{"Space"}, 0, 0},
    };
    for (const Case& c : cases) {
        for (const char* k : c.held)
            Input::feedKey(k, true);
        frames(1);
        // Exact comparison works because keys give whole values. A diagonal such as W with D reads
        // 1 on both axes and is not scaled to unit length.
        EXPECT_EQ(Input::getAxis("Horizontal"), c.horizontal) << c.held.size() << " keys";
        EXPECT_EQ(Input::getAxis("Vertical"), c.vertical) << c.held.size() << " keys";
        // Without these releases the D of the second case would still be held in the third, cancel
        // its A and give 0 in place of -1.
        for (const char* k : c.held)
            Input::feedKey(k, false);
        frames(1);
    }
}

TEST_F(InputState, AnAnalogValueCountsWhenItOutweighsTheKeys) {
    Input::feedAxis("Horizontal", 0.4f);
    frames(1);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.4f);
    // The key's -1 is larger in size than the analog 0.4 and replaces it; a sum of the two would
    // read -0.6.
    Input::feedKey("A", true);
    frames(1);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), -1.0f);
    Input::feedAxis("Horizontal", 7.0f); // out of range: held to the end
    Input::feedKey("A", false);
    frames(1);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.0f);
    // aimStick() and fireTrigger() read the same named axes that feedAxis() sets.
    Input::feedAxis("Aim Horizontal", 0.5f);
    Input::feedAxis("Fire", 0.75f);
    frames(1);
    EXPECT_FLOAT_EQ(Input::aimStick().x, 0.5f);
    EXPECT_FLOAT_EQ(Input::fireTrigger(), 0.75f);
}

// Records what a component sees of one key in each of its frames.
class KeyWatcher : public Component {
  public:
    std::string key = "Space";
    std::string seen;
    void onUpdate() override {
        // getKeyDown() is asked before getKey() because both are true in the frame of the press;
        // the other order would write h where the D belongs.
        seen += Input::getKeyDown(key) ? 'D' : Input::getKeyUp(key) ? 'U' : Input::getKey(key) ? 'h' : '.';
    }
};

TEST_F(InputState, PressedAndReleasedHoldForExactlyOneFrame) {
    auto* w = Object::create("Watcher")->addComponent<KeyWatcher>();
    frames(1);
    Input::feedKey("Space", true);
    frames(3);
    Input::feedKey("Space", true); // a repeat of a held key is no new press
    frames(1);
    Input::feedKey("Space", false);
    frames(2);
    // The frame before the press gives the dot, the three after it D, h, h, the repeat one more h,
    // and the two after the release U and a dot.
    EXPECT_EQ(w->seen, ".DhhhU.");
}

TEST_F(InputState, UnknownNamesReadAsIdleAndAreReportedOnce) {
    EXPECT_FALSE(Input::getKey("NoSuchKey"));
    EXPECT_FALSE(Input::getKeyDown("NoSuchKey"));
    EXPECT_EQ(Input::getAxis("Sideways"), 0.0f);
    EXPECT_EQ(Input::getAxis("Sideways"), 0.0f);
    // Two different getters asked for the same unknown key, and the log may still name it only
    // once.
    int reports = 0;
    for (const auto& l : log::lines())
        reports += l.text.find("NoSuchKey") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(log::contains("Input: unknown axis \"Sideways\""));
    EXPECT_TRUE(Input::isKnownKey("Left Shift"));
    EXPECT_TRUE(Input::isKnownKey("mouse right"));
    EXPECT_FALSE(Input::isKnownAxis("horizontal")); // axis names are exact
}

TEST_F(InputState, ShoulderButtonsAreKeysAndLongNamesAreReadWithoutAllocating) {
    EXPECT_TRUE(Input::isKnownKey("Controller Left Shoulder"));
    EXPECT_TRUE(Input::isKnownKey("controller right shoulder"));
    Input::feedKey("Controller Right Shoulder", true);
    frames(1);
    EXPECT_TRUE(Input::getKeyDown("Controller Right Shoulder"));
    EXPECT_FALSE(Input::getKey("Controller Left Shoulder"));
    // The name asked for has 25 characters, more than common standard libraries keep inside a
    // std::string, so a lookup that copied it into one would show up in the count.
    tvxtest::AllocationCounter counter;
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(Input::getKey("CONTROLLER RIGHT SHOULDER"));
    EXPECT_EQ(counter.stop(), 0);
}

// As on a phone: the keyboard's and the mouse's events go nowhere, whoever
// sends them; fingers, the controller and analog values still count.
TEST_F(InputState, TouchOnlyDropsTheKeyboardAndTheMouseButNotFingersOrTheController) {
    EXPECT_FALSE(Input::touchOnly());
    Input::setTouchOnly(true);
    EXPECT_TRUE(Input::touchOnly());
    // Controller A takes the same feedKey() call as the keyboard and mouse names, so the filter
    // has to tell them apart by key.
    for (const char* k : {"D", "Escape", "Mouse Left", "Mouse Right", "Controller A"})
        Input::feedKey(k, true);
    Input::feedPointer(PointerEvent::kMouse, PointerPhase::Down, {10, 10});
    Input::feedPointer(1, PointerPhase::Down, {20, 30});
    Input::feedAxis("Horizontal", 0.5f);
    frames(1);
    EXPECT_FALSE(Input::getKey("D"));
    EXPECT_FALSE(Input::getKeyDown("Escape"));
    EXPECT_FALSE(Input::getKey("Mouse Left"));
    EXPECT_FALSE(Input::getKey("Mouse Right"));
    EXPECT_TRUE(Input::getKeyDown("Controller A"));
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.5f);
    const std::vector<PointerState> pointers = Input::pointers();
    ASSERT_EQ(pointers.size(), 1u) << "the finger, not the mouse";
    EXPECT_EQ(pointers[0].id, 1);
    EXPECT_EQ(pointers[0].position, glm::vec2(20, 30));

    Input::setTouchOnly(false);
    Input::feedKey("D", true);
    frames(1);
    EXPECT_TRUE(Input::getKey("D")) << "heard again once switched off";
    Input::setTouchOnly(true);
    Engine::reset();
    EXPECT_FALSE(Input::touchOnly()) << "an engine reset ends it";
}

TEST(DeviceKind, DesktopBuildsAreNotMobileUnlessToldSo) {
    EXPECT_FALSE(Device::isMobile());
    Device::overrideMobile(true);
    EXPECT_TRUE(Device::isMobile());
    // Without an argument the override is taken away, so later tests in this process get the
    // build's own answer again.
    Device::overrideMobile();
    EXPECT_FALSE(Device::isMobile());
}

} // namespace
