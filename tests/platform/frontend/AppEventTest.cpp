// The app's life-cycle events as SDL sends them, through the window's own
// event pump: obeyed while a person plays, dropped while a replay or a bot
// does, save a lost device, which is always answered.
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/AppEvent.h"
#include "platform/Audio.h"
#include "platform/Display.h"
#include "platform/Input.h"
#include "support/EngineFixture.h"
#include "support/TestWindow.h"

using namespace tvx;

namespace {

TEST(AppEventNames, EachNameReadsBackAsItsEvent) {
    for (AppEvent e : {AppEvent::Background, AppEvent::Foreground, AppEvent::FocusLost, AppEvent::FocusGained,
                       AppEvent::DeviceReset})
        EXPECT_EQ(appEventFromName(appEventName(e)), e) << appEventName(e);
    EXPECT_EQ(appEventFromName("Background"), std::nullopt) << "names are matched exactly";
    EXPECT_EQ(appEventFromName("pause"), std::nullopt);
}

class AppEventWindow : public tvxtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        display = &Engine::get().module<Display>();
        DisplayOptions o;
        o.vsync = false;
        TVX_OPEN_TEST_WINDOW(*display, o);
        Input::attach();
        // The window's own first events (its focus as it is mapped) are not the test's.
        for (int i = 0; i < 3; ++i)
            step();
        appEvents::setGameHandler([this](AppEvent e) { heard += std::string(appEventName(e)) + " "; });
    }
    void TearDown() override {
        appEvents::setGameHandler(nullptr);
        Input::ignoreDevices(false);
        Audio::resume();
        EngineFixture::TearDown();
    }
    void step() {
        display->pumpEvents();
        frames(1);
    }
    static void push(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }

    Display* display = nullptr;
    std::string heard;
};

TEST_F(AppEventWindow, SystemEventsReachTheGameUnlessAReplayOrABotPlays) {
    struct Case {
        const char* name;
        Uint32 type;
        Uint8 windowEvent;
        bool devicesIgnored;
        const char* heard;
        bool silent;
    } cases[] = {
        {"background", SDL_APP_WILLENTERBACKGROUND, 0, false, "background ", true},
        {"focus lost", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, false, "focusLost ", true},
        {"background, bot playing", SDL_APP_WILLENTERBACKGROUND, 0, true, "", false},
        {"focus lost, bot playing", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true, "", false},
        // A lost device needs its textures back whoever plays; the game plays on as it was.
        {"device reset, bot playing", SDL_RENDER_DEVICE_RESET, 0, true, "deviceReset ", false},
        {"targets reset", SDL_RENDER_TARGETS_RESET, 0, false, "deviceReset ", false},
    };
    for (const Case& c : cases) {
        heard.clear();
        Audio::resume();
        Input::ignoreDevices(c.devicesIgnored);
        push(c.type, c.windowEvent);
        step();
        EXPECT_EQ(heard, c.heard) << c.name;
        EXPECT_EQ(Audio::paused(), c.silent) << c.name;
    }

    // Back again: the sound plays on.
    Input::ignoreDevices(false);
    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    heard.clear();
    step();
    EXPECT_EQ(heard, "background foreground ");
    EXPECT_FALSE(Audio::paused());
}

} // namespace
