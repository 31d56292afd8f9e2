#pragma once
// Keyboard, mouse, touch and game-controller input, polled by components.
//
// The state changes once per frame, before any onUpdate (the input module's
// beforeUpdate), so "went down this frame" holds for exactly one frame and
// every component of that frame sees the same answer. Real devices, replay
// scripts and the feed* calls below all take the same road: they queue raw
// events that the next frame applies in order, then pointer events go to the
// widgets under them.
//
// Key names are SDL's names of physical keys, matched without regard to case:
// "A" to "Z", "0" to "9", "Left", "Right", "Up", "Down", "Space", "Return",
// "Escape", "Left Shift", "Tab", "F1" ... Mouse buttons are keys too:
// "Mouse Left", "Mouse Middle", "Mouse Right", and so are the game
// controller's buttons: "Controller Left Shoulder", "Controller Right
// Shoulder", "Controller A", "Controller B", "Controller Start" and the d-pad's
// "Controller Up", "Controller Down", "Controller Left", "Controller Right". An unknown name reads as not
// pressed and is logged once.
//
// Axes, each in [-1, 1]:
//   "Horizontal"       A / D, Left / Right, the controller's left stick
//   "Vertical"         S / W, Down / Up, the controller's left stick
//   "Aim Horizontal"   the controller's right stick
//   "Aim Vertical"     the controller's right stick
//   "Fire"             the controller's right trigger (0 to 1)
// Keys give -1, 0 or 1 at once (no smoothing, so runs replay exactly); when
// keys and an analog source disagree, the larger magnitude wins.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/PointerEvent.h"

namespace tvx {

struct PointerState {
    int id = PointerEvent::kMouse;
    glm::vec2 position{0.0f}; // screen point, pixels, origin bottom-left
    bool down = false;
};

struct Input {
    static float getAxis(std::string_view name);
    static bool getKey(std::string_view name);
    static bool getKeyDown(std::string_view name);
    static bool getKeyUp(std::string_view name);
    static bool isKnownKey(std::string_view name);
    static bool isKnownAxis(std::string_view name);

    // The mouse's screen point (pointer 0), also while no button is held.
    static glm::vec2 mousePosition();
    // The mouse (when it has moved or been pressed at least once) and every
    // finger on the screen, in pointer-id order.
    static std::vector<PointerState> pointers();

    // The game controller, when one is connected: right stick (aim, y up) and
    // right trigger (fire, 0 to 1). Zero without a controller.
    static glm::vec2 aimStick();
    static float fireTrigger();
    static bool hasController();

    // Reads a replay script and schedules its events by frame:
    //   {"events": [{"frame": F, "key": "D", "down": true},
    //               {"frame": F, "axis": "Horizontal", "value": 0.5},
    //               {"frame": F, "pointer": 1, "phase": "down", "x": 100, "y": 650},
    //               {"frame": F, "app": "background"}]}
    // "app" names a life-cycle event (platform/AppEvent.h) that the frame hands
    // to the engine as if the system had sent it.
    // Pointer positions are pixels on a 1280 x 720 screen counted from the
    // top-left; they are scaled to the actual screen. Events of frame F are
    // applied at the start of the frame in which Time::frameCount() is F.
    // On any fault nothing is scheduled and `error` names the file and the
    // JSON path ("replay.json: events[3].frame: expected a number").
    // While a script is loaded, the window's own keyboard, mouse, touch and
    // controller events are ignored, so a windowed replay plays as a headless one.
    static bool loadReplay(const std::string& path, std::string& error);
    // Frame of the last scheduled replay event (-1 without a replay).
    static long long replayLastFrame();

    // Starts listening to the display's window (and drawing the widgets) from
    // now on. The app calls it once the display is open; anything that polls
    // input, and every Canvas, does it too, so it is only needed for the
    // events of the very first frames.
    static void attach();

    // While set, the window's own keyboard, mouse, touch and controller events
    // are dropped, as during a replay: a bot that feeds the input speaks for
    // the devices alone (the window's close button still works).
    static void ignoreDevices(bool ignore);

    // Touch only, as on a phone: every keyboard and mouse event (key, mouse
    // button, mouse pointer), whether a device, a replay or a feed call sends
    // it, is dropped before it changes anything; fingers, the game controller
    // and the app's events still count. A desktop mouse then reports its left
    // button and its drags as one finger. Off unless set; an engine reset ends it.
    static void setTouchOnly(bool on);
    static bool touchOnly();

    // Queue device events by hand (tools, bots, tests); applied next frame.
    static void feedKey(std::string_view name, bool down);
    static void feedAxis(std::string_view name, float value);
    static void feedPointer(int pointerId, PointerPhase phase, glm::vec2 screenPoint);
};

} // namespace tvx
