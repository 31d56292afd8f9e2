// A game controller through SDL's own event path, using a virtual pad. Needs
// the window's event pump, so it runs under a (virtual) display only.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Display.h"
#include "platform/Input.h"
#include "support/EngineFixture.h"
#include "support/TestWindow.h"

using namespace tvx;

namespace {

class SdlControllerTest : public tvxtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        display = &Engine::get().module<Display>();
        DisplayOptions o;
        o.vsync = false;
        TVX_OPEN_TEST_WINDOW(*display, o);
        Input::attach();
        // Side by side under one X server, this window need not have the focus,
        // and SDL drops pad events of unfocused windows by default.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(device);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        setAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
        setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
        step();
    }
    void TearDown() override {
        if (pad) SDL_JoystickClose(pad);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        if (display && display->isOpen()) step();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        EngineFixture::TearDown();
    }
    // Sticks -1..1 with y growing downward on the pad; triggers 0 (let go) to 1.
    // A virtual pad's raw trigger runs from -1 to 1, so its rest is -1.
    void setAxis(SDL_GameControllerAxis axis, float value) {
        const bool trigger =
            axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        SDL_JoystickSetVirtualAxis(pad, axis, Sint16((trigger ? value * 2.0f - 1.0f : value) * 32767.0f));
    }
    void step() {
        display->pumpEvents();
        frames(1);
    }

    Display* display = nullptr;
    int device = -1;
    SDL_Joystick* pad = nullptr;
};

TEST_F(SdlControllerTest, RightStickAimsRightTriggerFiresLeftStickMoves) {
    EXPECT_TRUE(Input::hasController());
    setAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
    setAxis(SDL_CONTROLLER_AXIS_RIGHTY, 0.0f);
    setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    setAxis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f); // pushed away from the player: up
    step();
    EXPECT_NEAR(Input::aimStick().x, 1.0f, 0.01f);
    EXPECT_NEAR(Input::aimStick().y, 0.0f, 0.01f);
    EXPECT_NEAR(Input::getAxis("Aim Horizontal"), 1.0f, 0.01f);
    EXPECT_NEAR(Input::fireTrigger(), 1.0f, 0.01f);
    EXPECT_NEAR(Input::getAxis("Vertical"), 1.0f, 0.01f);
    EXPECT_NEAR(Input::getAxis("Horizontal"), 0.0f, 0.01f);

    // Resting a little off centre reads as no aim at all.
    setAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.1f);
    setAxis(SDL_CONTROLLER_AXIS_RIGHTY, 0.1f);
    setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    step();
    EXPECT_EQ(Input::aimStick(), glm::vec2(0.0f));
    EXPECT_EQ(Input::fireTrigger(), 0.0f);
}

TEST_F(SdlControllerTest, ShoulderButtonsAreKeys) {
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
    step();
    EXPECT_TRUE(Input::getKeyDown("Controller Right Shoulder"));
    EXPECT_FALSE(Input::getKey("Controller Left Shoulder"));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
    step();
    EXPECT_TRUE(Input::getKeyUp("Controller Right Shoulder"));
    EXPECT_TRUE(Input::getKeyDown("Controller Left Shoulder"));
    // Unplugged while held, it lets go.
    SDL_JoystickClose(pad);
    pad = nullptr;
    SDL_JoystickDetachVirtual(device);
    device = -1;
    step();
    EXPECT_FALSE(Input::getKey("Controller Left Shoulder"));
}

TEST_F(SdlControllerTest, UnpluggingMidPushLetsGoOfEverything) {
    setAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    setAxis(SDL_CONTROLLER_AXIS_RIGHTY, 1.0f);
    setAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    step();
    EXPECT_NEAR(Input::getAxis("Horizontal"), 1.0f, 0.01f);
    EXPECT_NEAR(Input::aimStick().y, -1.0f, 0.01f);
    SDL_JoystickClose(pad);
    pad = nullptr;
    SDL_JoystickDetachVirtual(device);
    device = -1;
    step();
    EXPECT_FALSE(Input::hasController());
    EXPECT_EQ(Input::getAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::aimStick(), glm::vec2(0.0f));
    EXPECT_EQ(Input::fireTrigger(), 0.0f);
}

// As a phone's touch screen reports them: SDL's finger events, positions as
// fractions of the window from its top-left, and a mouse echo SDL makes of
// each finger, which must not count twice.
TEST_F(SdlControllerTest, FingersArePointersAndTheirMouseEchoIsNot) {
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.pressure = 1;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    SDL_Event echo{};
    echo.type = SDL_MOUSEBUTTONDOWN;
    echo.button.which = SDL_TOUCH_MOUSEID;
    echo.button.button = SDL_BUTTON_LEFT;
    echo.button.state = SDL_PRESSED;
    SDL_PushEvent(&echo);
    step();
    std::vector<PointerState> down;
    for (const PointerState& p : Input::pointers())
        if (p.down) down.push_back(p);
    ASSERT_EQ(down.size(), 2u) << "two fingers, and no mouse press from their echo";
    const glm::vec2 screen = Display::current()->screenSize();
    EXPECT_NEAR(down[0].position.x, 0.25f * screen.x, 1.0f);
    EXPECT_NEAR(down[0].position.y, 0.25f * screen.y, 1.0f) << "y counts up from the bottom";
    EXPECT_NE(down[0].id, down[1].id);
    finger(SDL_FINGERUP, 7, 0.25f, 0.75f);
    finger(SDL_FINGERUP, 9, 0.5f, 0.5f);
    step();
    for (const PointerState& p : Input::pointers())
        EXPECT_FALSE(p.down) << "pointer " << p.id;
}

} // namespace
