/*
 * Plays input scripts written in JSON through Input::loadReplay() and checks which ones are
 * refused and what the accepted ones do. The fixture gives a test a scratch folder; the script is
 * written there, loaded, and then played by running frames, so loading has to come before the
 * frames that should receive its events. A refused script is judged by its error text, which names
 * the file and the place in it. An accepted one is judged by what a component, a button or the
 * game's event handler saw, and by the Input and Audio state that the events left behind.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/AppEvent.h"
#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/UI.h"
#include "support/EngineFixture.h"

using namespace tvx;
namespace fs = std::filesystem;

namespace {

class Replay : public tvxtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder.
        // Tests of one process share the path, which works because TearDown() deletes it after
        // each.
        dir_ = fs::temp_directory_path() / ("tolvex-replay-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // Script positions are converted to screen positions, so a size left over from an earlier
        // test would change the expected numbers.
        Screen::clearOverride();
    }
    // Clears the screen size again because a test may have overridden it, and leaves the base
    // fixture to the end, the reverse of SetUp().
    void TearDown() override {
        fs::remove_all(dir_);
        Screen::clearOverride();
        EngineFixture::TearDown();
    }
    std::string write(const std::string& text) {
        const std::string path = (dir_ / "replay.json").string();
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // written out before a caller hands the path to the loader. A second call in the same test
        // replaces the first script.
        std::ofstream(path) << text;
        return path;
    }
    // The message without the file's folder.
    std::string loadError(const std::string& text) {
        std::string error;
        EXPECT_FALSE(Input::loadReplay(write(text), error)) << text;
        const std::string prefix = dir_.string() + "/";
        // rfind() with position 0 matches only at the start, so this cuts the folder off just when
        // the message begins with it. Any other message comes back whole and the failed comparison
        // then shows all of it.
        return error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error;
    }
    fs::path dir_;
};

// Places in the messages count from 0 in the order of the list, while presses and releases are
// judged in the order of their frames. In the script that presses pointer 0 at frame 5 and
// releases it at frame 2, the release comes first and is refused, yet it is named events[1], its
// place in the list.
TEST_F(Replay, BrokenScriptsAreRefusedWithTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"([])", "replay.json: expected an object {\"events\": [...]}, got a list"},
        {R"({})", "replay.json: events: missing (expected a list of events)"},
        {R"({"events": 3})", "replay.json: events: expected a list, got a number"},
        {R"({"events": [], "speed": 2})",
         "replay.json: speed: unknown member (a replay holds only \"events\")"},
        {R"({"events": [7]})", "replay.json: events[0]: expected an object, got a number"},
        {R"({"events": [{"frame": 1, "key": "D", "down": true}, {"frame": 2, "key": "D", "down": false},
                        {"frame": 3, "key": "A", "down": true}, {"frame": "4", "key": "A", "down": false}]})",
         "replay.json: events[3].frame: expected a number, got a string"},
        {R"({"events": [{"key": "D", "down": true}]})", "replay.json: events[0].frame: missing"},
        {R"({"events": [{"frame": -1, "key": "D", "down": true}]})",
         "replay.json: events[0].frame: expected a whole frame number of 0 or more, got -1"},
        {R"({"events": [{"frame": 1.5, "key": "D", "down": true}]})",
         "replay.json: events[0].frame: expected a whole frame number of 0 or more, got 1.5"},
        {R"({"events": [{"frame": 1}]})",
         "replay.json: events[0]: expected one of \"key\", \"axis\", \"pointer\" or \"app\""},
        {R"({"events": [{"frame": 1, "key": "D", "axis": "Vertical", "down": true}]})",
         "replay.json: events[0]: names more than one of \"key\", \"axis\", \"pointer\" and \"app\"; one "
         "event does one thing"},
        {R"({"events": [{"frame": 1, "app": "key", "down": true}]})",
         "replay.json: events[0].down: unknown member (this event takes \"frame\", \"app\")"},
        {R"({"events": [{"frame": 1, "key": "D", "down": true}, {"frame": 120, "app": "sleep"}]})",
         "replay.json: events[1].app: unknown app event \"sleep\" (known: \"background\", \"foreground\", "
         "\"focusLost\", \"focusGained\", \"deviceReset\")"},
        {R"({"events": [{"frame": 1, "app": 3}]})",
         "replay.json: events[0].app: expected a string, got a number"},
        {R"({"events": [{"frame": 1, "key": "Dee", "down": true}]})",
         "replay.json: events[0].key: unknown key name \"Dee\" (SDL key names: \"D\", \"Left\", \"Space\", "
         "\"Mouse Left\" ...)"},
        {R"({"events": [{"frame": 1, "key": "D", "down": 1}]})",
         "replay.json: events[0].down: expected true or false, got a number"},
        {R"({"events": [{"frame": 1, "key": "D", "donw": true}]})",
         "replay.json: events[0].donw: unknown member (this event takes \"frame\", \"key\", \"down\")"},
        {R"({"events": [{"frame": 1, "axis": "Sideways", "value": 1}]})",
         "replay.json: events[0].axis: unknown axis \"Sideways\" (known: \"Horizontal\", \"Vertical\", \"Aim "
         "Horizontal\", \"Aim Vertical\", \"Fire\")"},
        {R"({"events": [{"frame": 1, "axis": "Vertical", "value": 2}]})",
         "replay.json: events[0].value: expected a number from -1 to 1, got 2"},
        {R"({"events": [{"frame": 1, "pointer": 1, "phase": "press", "x": 1, "y": 1}]})",
         "replay.json: events[0].phase: expected \"down\", \"move\" or \"up\", got \"press\""},
        {R"({"events": [{"frame": 1, "pointer": 12, "phase": "down", "x": 1, "y": 1}]})",
         "replay.json: events[0].pointer: expected a pointer number from 0 (mouse) to 9, got 12"},
        {R"({"events": [{"frame": 1, "pointer": 1, "phase": "down", "x": 1300, "y": 1}]})",
         "replay.json: events[0].x: expected a number from 0 to 1280, got 1300"},
        {R"({"events": [{"frame": 1, "pointer": 1, "phase": "down", "x": 5}]})",
         "replay.json: events[0].y: missing"},
        {R"({"events": [{"frame": 1, "pointer": 2, "phase": "move", "x": 5, "y": 5}]})",
         "replay.json: events[0]: pointer 2 moves while not pressed (a finger touches with \"down\" first)"},
        {R"({"events": [{"frame": 5, "pointer": 0, "phase": "down", "x": 5, "y": 5},
                        {"frame": 2, "pointer": 0, "phase": "up", "x": 5, "y": 5}]})",
         "replay.json: events[1]: pointer 0 is released while not pressed (a finger touches with \"down\" "
         "first)"},
        {R"({"events": [{"frame": 1, "pointer": 1, "phase": "down", "x": 5, "y": 5},
                        {"frame": 2, "pointer": 1, "phase": "down", "x": 5, "y": 5}]})",
         "replay.json: events[1]: pointer 1 is pressed again without a release (pressed at events[0])"},
    };
    // The cases run one after another on the same Input with no reset between them, so a script
    // with a good first event and a bad second one must leave nothing behind.
    for (const Case& c : cases)
        EXPECT_EQ(loadError(c.json), c.message);
    EXPECT_EQ(Input::replayLastFrame(), -1); // nothing of the broken scripts was kept
}

TEST_F(Replay, UnreadableFilesAndBadJsonAreReported) {
    std::string error;
    EXPECT_FALSE(Input::loadReplay((dir_ / "missing.json").string(), error));
    // Only the start is compared, so the message may go on after the fixed words.
    EXPECT_EQ(error.rfind((dir_ / "missing.json").string() + ": cannot be read", 0), 0u) << error;
    EXPECT_FALSE(Input::loadReplay(dir_.string(), error));
    EXPECT_EQ(error, dir_.string() + ": is a folder, not a file");
    struct Case {
        std::string json;
        const char* message;
    } cases[] = {
        {R"({"events": [)", "replay.json: not valid JSON: parse error at line 1, column 13: syntax error"},
        // Too large for a double: the JSON library's out-of-range error, not a syntax error.
        {R"({"events": [{"frame": 1, "pointer": 1, "phase": "down", "x": 1e999, "y": 5}]})",
         "replay.json: not valid JSON: parse error at line 1, column 62: number overflow parsing '1e999'"},
        {"{\"events\": [\n" + std::string(600, '['), "replay.json: not valid JSON: parse error at line 2, "
                                                     "column 511: arrays and objects nest more than 512 "
                                                     "deep"},
    };
    for (const Case& c : cases) {
        const std::string message = loadError(c.json);
        // These messages too are compared by their start, which leaves room for further detail
        // from the JSON parser.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    }
}

// Writes one letter and one number per update, so the place of an entry in the text is the number
// of the frame it was seen in, if the object exists from frame 0. A held key gives a dot like an
// idle one; only the changes get a letter.
class FrameKeys : public Component {
  public:
    std::string seen;
    void onUpdate() override {
        seen += Input::getKeyDown("D") ? 'D' : Input::getKeyUp("D") ? 'U' : '.';
        // Whole tenths keep the text free of float digits: 1 is written as 10 and -0.5 as -5. The
        // cast cuts off toward zero.
        axis += std::to_string(int(Input::getAxis("Horizontal") * 10)) + " ";
    }
    std::string axis;
};

TEST_F(Replay, EventsArriveAtTheStartOfTheirFrame) {
    std::string error;
    ASSERT_TRUE(Input::loadReplay(write(R"({"events": [
        {"frame": 4, "key": "D", "down": false},
        {"frame": 1, "key": "D", "down": true},
        {"frame": 6, "axis": "Horizontal", "value": -0.5}
    ]})"),
                                  error))
        << error;
    // The highest frame of the script counts, not the last place in the list; the release at frame
    // 4 is listed ahead of the press at frame 1 on purpose of the same check.
    EXPECT_EQ(Input::replayLastFrame(), 6);
    auto* w = Object::create("Watcher")->addComponent<FrameKeys>();
    frames(8);
    // Eight frames are 0 to 7: D stands at place 1 and U at place 4, the frames the script gives.
    EXPECT_EQ(w->seen, ".D..U...");
    // The key holds the axis at 1 in frames 1 to 3 and lets it fall to 0 in frame 4. The analog
    // -0.5 arrives in frame 6 and stays in force in frame 7 without a second event.
    EXPECT_EQ(w->axis, "0 10 10 10 0 0 -5 -5 ");
}

TEST_F(Replay, TouchOnlyDropsTheScriptsKeysAndMouseAndPlaysItsFingers) {
    Input::setTouchOnly(true);
    std::string error;
    ASSERT_TRUE(Input::loadReplay(write(R"({"events": [
        {"frame": 1, "key": "D", "down": true},
        {"frame": 1, "pointer": 0, "phase": "down", "x": 100, "y": 100},
        {"frame": 1, "pointer": 2, "phase": "down", "x": 640, "y": 180},
        {"frame": 4, "key": "D", "down": false}
    ]})"),
                                  error))
        << error;
    auto* w = Object::create("Watcher")->addComponent<FrameKeys>();
    // Frames 0 to 5 run past the scripted release at frame 4, so either a D or a U would show if
    // the key got through.
    frames(6);
    EXPECT_EQ(w->seen, "......");
    const std::vector<PointerState> pointers = Input::pointers();
    ASSERT_EQ(pointers.size(), 1u);
    EXPECT_EQ(pointers[0].id, 2);
    EXPECT_TRUE(pointers[0].down);
    // Scripts count y down from the top of a 720 high screen, Input counts it up from the bottom:
    // 720 - 180 = 540.
    EXPECT_EQ(pointers[0].position, glm::vec2(640, 540)) << "counted from the top-left, as always";
}

TEST_F(Replay, AppEventsReachTheGameAtTheStartOfTheirFrameAndTheSystemsAreDropped) {
    std::string heard;
    appEvents::setGameHandler([&](AppEvent e) {
        // The frame number goes in front of each name, so the text proves when an event came as
        // well as that it came.
        heard += std::to_string(Time::frameCount()) + ":" + std::string(appEventName(e)) + " ";
    });
    std::string error;
    ASSERT_TRUE(Input::loadReplay(write(R"({"events": [
        {"frame": 3, "app": "foreground"},
        {"frame": 2, "app": "background"},
        {"frame": 2, "key": "D", "down": true}
    ]})"),
                                  error))
        << error;
    // Frames 0 to 2 run. The background event of frame 2 has arrived, and the foreground event of
    // frame 3 still waits although it is listed first.
    frames(3);
    EXPECT_EQ(heard, "2:background ");
    EXPECT_TRUE(Audio::paused());
    // The script speaks for the system as it does for the devices.
    appEvents::deliverFromSystem(AppEvent::Foreground);
    // Had the system's event got through, the audio would be running here and the text below would
    // hold an extra entry.
    EXPECT_TRUE(Audio::paused());
    frames(1);
    EXPECT_EQ(heard, "2:background 3:foreground ");
    EXPECT_FALSE(Audio::paused());
    // The handler refers to the local text by reference, so it has to go before the test returns.
    appEvents::setGameHandler(nullptr);
}

TEST_F(Replay, ScriptedTouchesWorkWidgetsCountedFromTheTopLeftAtAnyScreenSize) {
    // Twice the 1280 by 720 that scripts count in, so each scripted coordinate doubles on its way
    // to the screen.
    Screen::overrideSize(2560, 1440);
    Object* canvas = Object::create("Canvas");
    canvas->addComponent<Canvas>();
    Object* o = Object::create("Pause", canvas);
    auto* r = o->addComponent<UiRect>();
    // With anchors and pivot in that corner the 50 high button hangs down from the top edge: a
    // touch at y 20 meets it, one at 70 falls below it.
    r->anchorMin = r->anchorMax = r->pivot = {0, 1}; // top-left corner
    r->sizeDelta = {100, 50};
    auto* button = o->addComponent<Button>();
    int clicks = 0;
    button->onClick.add([&] { ++clicks; });

    std::string error;
    ASSERT_TRUE(Input::loadReplay(write(R"({"events": [
        {"frame": 1, "pointer": 1, "phase": "down", "x": 50, "y": 20},
        {"frame": 2, "pointer": 1, "phase": "up", "x": 50, "y": 20},
        {"frame": 3, "pointer": 2, "phase": "down", "x": 50, "y": 70},
        {"frame": 4, "pointer": 2, "phase": "up", "x": 50, "y": 70}
    ]})"),
                                  error))
        << error;
    // Frames 0 and 1 only, so the first touch is down and not yet released when its position is
    // read.
    frames(2);
    ASSERT_EQ(Input::pointers().size(), 1u);
    // x is 50 * 2 = 100. y is 20 * 2 = 40 down from the top, which is 1400 counted up from the
    // bottom.
    EXPECT_EQ(Input::pointers()[0].position, glm::vec2(100, 1440 - 40));
    // Frames 2 to 4 bring the first release, which makes the click, and then the whole second
    // touch.
    frames(3);
    EXPECT_EQ(clicks, 1); // the second touch was below the button
}

} // namespace
