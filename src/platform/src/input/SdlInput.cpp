/*
 * Translates SDL's keyboard, mouse, touch and controller events into RawEvents and queues them on
 * the InputSystem, which applies them in its next beforeUpdate. handleSdlEvent is the entry point;
 * the helpers convert positions, stick values and button numbers for it. Two maps last between
 * events: the open controllers with their latest axis readings, and the numbers given to fingers
 * now touching. A controller has to be added before its axis motion counts, and a finger has to go
 * down before its moves do.
 */
#include "input/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <SDL.h>

#include "input/InputSystem.h"
#include "platform/Screen.h"
#include "render/Renderer.h"

namespace tvx::input {

namespace {

// Sticks rest a little off centre; below this deflection they read 0.
constexpr float kStickDeadZone = 0.2f;
constexpr float kTriggerDeadZone = 0.05f;

// SDL reports one axis per event, but a stick's dead zone needs x and y together, so the latest
// readings are kept here. A default Controller has all axes at rest, which closeController relies
// on.
struct Controller {
    SDL_GameController* handle = nullptr;
    float axes[SDL_CONTROLLER_AXIS_MAX] = {};
};
// Keyed by SDL's instance id, which stays with a device while it is connected, unlike the device
// index. An entry owns its handle until closeController closes it.
std::map<SDL_JoystickID, Controller> gControllers;
// SDL names fingers with large ids; the game numbers them 1, 2, ... reusing
// the lowest free number, so pointer ids stay small and stable.
std::map<SDL_FingerID, int> gFingers;

// Only a finger going down may create a number. For a move or lift of a finger with no number the
// result is -1, and the caller drops the event.
int fingerPointer(SDL_FingerID finger, bool create) {
    if (auto it = gFingers.find(finger); it != gFingers.end()) return it->second;
    if (!create) return -1;
    std::set<int> taken;
    for (const auto& [f, p] : gFingers)
        taken.insert(p);
    // Counting starts at 1 because pointer 0 is the mouse. With 1 and 3 taken, the next finger
    // gets 2.
    int id = 1;
    while (taken.count(id))
        ++id;
    gFingers[finger] = id;
    return id;
}

glm::vec2 windowToScreen(int x, int y) {
    const glm::vec2 p = render::windowToScreen(float(x), float(y));
    // Widgets may be laid out for another size (Screen::overrideSize); scale along.
    const glm::vec2 out = glm::vec2(render::outputSize());
    // An output of 800 by 600 under a screen size of 1600 by 1200 turns (400, 300) into (800,
    // 600). An output with no area leaves the point unscaled, which avoids a division by zero.
    return out.x > 0 && out.y > 0 ? p * Screen::size() / out : p;
}

// The raw range is lopsided: 32767 gives exactly 1, but -32768 would give slightly less than -1,
// hence the limit.
float axisValue(Sint16 raw) {
    return std::max(-1.0f, float(raw) / 32767.0f);
}

// The zone is a circle measured on both axes together, so the stick's direction is kept. A reading
// of (0.6, 0) becomes (0.6 - 0.2) / 0.8 = 0.5 along x; a corner reading of (1, 1) is cut to length
// 1, about (0.71, 0.71). Past the early return the length is at least 0.2, so dividing by it is
// defined.
glm::vec2 deadZoned(float x, float y) {
    const float len = std::sqrt(x * x + y * y);
    if (len < kStickDeadZone) return {0.0f, 0.0f};
    // Rescale so the stick still reaches 1 at the rim and grows smoothly from the zone's edge.
    const float scaled = std::min(1.0f, (len - kStickDeadZone) / (1.0f - kStickDeadZone));
    return {x / len * scaled, y / len * scaled};
}

// Sends all five axes each time, because a change in x alone can carry the whole stick over the
// dead zone and so change y. All controllers share one source slot, so the last one to report sets
// the axes.
void pushSticks(const Controller& c) {
    InputSystem& in = system();
    // SDL's stick y grows downward; the game's axes grow upward.
    const glm::vec2 left = deadZoned(c.axes[SDL_CONTROLLER_AXIS_LEFTX], -c.axes[SDL_CONTROLLER_AXIS_LEFTY]);
    const glm::vec2 right =
        deadZoned(c.axes[SDL_CONTROLLER_AXIS_RIGHTX], -c.axes[SDL_CONTROLLER_AXIS_RIGHTY]);
    float trigger = c.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT];
    // Unlike the sticks, the trigger is not rescaled: it steps from 0 straight to 0.05 at the edge
    // of its zone.
    if (trigger < kTriggerDeadZone) trigger = 0.0f;
    in.push(RawEvent::axis(Axis::Horizontal, left.x, AxisSource::Controller));
    in.push(RawEvent::axis(Axis::Vertical, left.y, AxisSource::Controller));
    in.push(RawEvent::axis(Axis::AimHorizontal, right.x, AxisSource::Controller));
    in.push(RawEvent::axis(Axis::AimVertical, right.y, AxisSource::Controller));
    in.push(RawEvent::axis(Axis::Fire, trigger, AxisSource::Controller));
}

void openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) return;
    // The index passed in is only a position in SDL's device list; later axis and removal events
    // carry the instance id, so that is the key.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    if (gControllers.count(id)) {
        SDL_GameControllerClose(gc); // already open: SDL reference-counts the handle
        return;
    }
    gControllers[id].handle = gc;
}

// A removal for an id that was never opened does nothing. Otherwise the handle is closed before
// the entry goes, since the map holds the only copy kept here.
void closeController(SDL_JoystickID id) {
    auto it = gControllers.find(id);
    if (it == gControllers.end()) return;
    SDL_GameControllerClose(it->second.handle);
    gControllers.erase(it);
    // A stick unplugged mid-push must not keep the player walking, nor a
    // button held.
    pushSticks(Controller{});
    // Runs over the controller's keys, which are the last block of key codes, so a new controller
    // key must stay inside that block to be released here. Releasing a key that is not held has no
    // effect in InputSystem::setKey.
    for (int key = kControllerLeftShoulder; key < kKeyCodeCount; ++key)
        system().push(RawEvent::key(key, false));
}

// The controller's buttons that are keys, or -1.
int controllerButtonKey(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return kControllerLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return kControllerRightShoulder;
    case SDL_CONTROLLER_BUTTON_A:
        return kControllerA;
    case SDL_CONTROLLER_BUTTON_B:
        return kControllerB;
    case SDL_CONTROLLER_BUTTON_START:
        return kControllerStart;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return kControllerUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return kControllerDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return kControllerLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return kControllerRight;
    default:
        return -1;
    }
}

// The left button is absent because it travels as a pointer event, and InputSystem::apply sets
// kMouseLeft from that.
int mouseButtonKey(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_MIDDLE:
        return kMouseMiddle;
    case SDL_BUTTON_RIGHT:
        return kMouseRight;
    default:
        return -1;
    }
}

} // namespace

int connectedControllers() {
    return int(gControllers.size());
}

int rumbleControllers(float strength, unsigned milliseconds) {
    const auto motor = Uint16(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    int took = 0;
    for (auto& [id, c] : gControllers)
        if (SDL_GameControllerRumble(c.handle, motor, motor, milliseconds) == 0) ++took;
    return took;
}

void handleSdlEvent(const SDL_Event& e) {
    // Controllers announce themselves only once their subsystem runs; start it
    // with the first event so the window code need not know about it.
    static const bool controllersReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    InputSystem& in = system();
    // Controllers being added or removed are left out of this list, so they are still opened and
    // closed while a replay plays.
    const bool device = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_MOUSEMOTION ||
                        e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
                        e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP ||
                        e.type == SDL_CONTROLLERAXISMOTION || e.type == SDL_CONTROLLERBUTTONDOWN ||
                        e.type == SDL_CONTROLLERBUTTONUP;
    if (device && in.devicesIgnored()) return;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is skipped; a key stays held until its release arrives.
        if (!e.key.repeat) in.push(RawEvent::key(int(e.key.keysym.scancode), e.type == SDL_KEYDOWN));
        break;
    case SDL_MOUSEMOTION:
        // SDL also sends mouse events made from touches, marked with this id. Taking them would
        // report one finger twice, as itself and as the mouse.
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            in.push(RawEvent::pointer(PointerEvent::kMouse, PointerPhase::Move,
                                      windowToScreen(e.motion.x, e.motion.y)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break; // the finger already reported itself
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (e.button.button == SDL_BUTTON_LEFT)
            in.push(RawEvent::pointer(PointerEvent::kMouse, down ? PointerPhase::Down : PointerPhase::Up,
                                      windowToScreen(e.button.x, e.button.y)));
        else if (const int key = mouseButtonKey(e.button.button); key >= 0)
            in.push(RawEvent::key(key, down));
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int id = fingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                   : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                            : PointerPhase::Move;
        // Finger positions are fractions of the window, counted from the top-left.
        const glm::vec2 p{e.tfinger.x * float(Screen::width()),
                          (1.0f - e.tfinger.y) * float(Screen::height())};
        in.push(RawEvent::pointer(id, phase, p));
        // Freed only after the lift is queued. A new finger may then take the same number within
        // the frame, and the queue still applies the lift before the new press.
        if (phase == PointerPhase::Up) gFingers.erase(e.tfinger.fingerId);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device, which is the device index; for a removed one it is the instance id,
        // as the two helpers expect.
        if (controllersReady) openController(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        closeController(e.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        auto it = gControllers.find(e.caxis.which);
        // Motion from a device that was not opened is dropped, and the bound on the axis number
        // keeps the write below inside the array.
        if (it == gControllers.end() || e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) break;
        it->second.axes[e.caxis.axis] = axisValue(e.caxis.value);
        pushSticks(it->second);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        // Buttons with no key code, such as the stick clicks, give -1 and are dropped.
        if (const int key = controllerButtonKey(e.cbutton.button); key >= 0)
            in.push(RawEvent::key(key, down));
        break;
    }
    default:
        break;
    }
}

} // namespace tvx::input
