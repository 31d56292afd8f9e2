/*
 * Answers the game's input questions by name and feeds scripted input in. Names are translated
 * into key codes or axis numbers, and the shared InputSystem holds the state behind both
 * directions: queries read from it, while the feed functions push raw events into it. An unknown
 * name is logged rather than treated as a failure.
 */
#include "platform/Input.h"

#include <algorithm>
#include <set>

#include "input/InputSystem.h"
#include "input/SdlInput.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "widgets/UiSystem.h"

namespace tvx {

using input::system;

namespace {

// Logs a name once: a typo in scene data should be heard, not spam every frame.
void reportUnknown(const char* what, std::string_view name) {
    // Key and axis names share this set, so a name already reported as one is not reported again
    // as the other. The transparent comparator lets count() take the string_view without building
    // a string.
    static std::set<std::string, std::less<>> reported;
    if (reported.count(name)) return;
    reported.emplace(name);
    log::info(std::string("Input: unknown ") + what + " \"" + std::string(name) + "\"");
}

// An unknown name still returns its negative code: getKey() and its siblings pass it on to the
// system, while feedKey() drops it.
int keyCode(std::string_view name) {
    const int code = input::keyCodeFromName(name);
    if (code < 0) reportUnknown("key name", name);
    return code;
}

} // namespace

float Input::getAxis(std::string_view name) {
    const int a = input::axisFromName(name);
    if (a < 0) {
        reportUnknown("axis", name);
        return 0.0f;
    }
    return system().axis(input::Axis(a));
}

bool Input::getKey(std::string_view name) {
    return system().held(keyCode(name));
}
bool Input::getKeyDown(std::string_view name) {
    return system().wentDown(keyCode(name));
}
bool Input::getKeyUp(std::string_view name) {
    return system().wentUp(keyCode(name));
}
bool Input::isKnownKey(std::string_view name) {
    // Asks the name table directly instead of going through keyCode(), so that testing a name does
    // not log it as unknown.
    return input::keyCodeFromName(name) >= 0;
}
bool Input::isKnownAxis(std::string_view name) {
    return input::axisFromName(name) >= 0;
}

glm::vec2 Input::mousePosition() {
    return system().mousePosition();
}
std::vector<PointerState> Input::pointers() {
    return system().pointers();
}

glm::vec2 Input::aimStick() {
    const auto& s = system();
    return {s.axis(input::Axis::AimHorizontal), s.axis(input::Axis::AimVertical)};
}
float Input::fireTrigger() {
    // A negative reading counts as not pressed: -0.3 gives 0, while 0.7 stays 0.7.
    return std::max(0.0f, system().axis(input::Axis::Fire));
}
bool Input::hasController() {
    return input::connectedControllers() > 0;
}

void Input::attach() {
    system().attachToDisplay();
    ui::system().attachToDisplay();
}

bool Input::loadReplay(const std::string& path, std::string& error) {
    std::vector<input::ReplayEvent> events;
    // The replay is handed over only once the whole file has loaded; after a failure the system
    // keeps whatever it had.
    if (!input::loadReplayFile(path, events, error)) return false;
    system().setReplay(std::move(events));
    return true;
}

long long Input::replayLastFrame() {
    return system().replayLastFrame();
}

void Input::ignoreDevices(bool ignore) {
    system().ignoreDevices(ignore);
}

void Input::setTouchOnly(bool on) {
    // Switching it off makes no input module: a run that never asks for it
    // starts its input exactly when it always did.
    if (!on) {
        if (input::InputSystem* in = Engine::get().findModule<input::InputSystem>()) in->setTouchOnly(false);
        return;
    }
    system().setTouchOnly(true);
}

bool Input::touchOnly() {
    // Asking makes no input module: a dump taken before any input is not one.
    const input::InputSystem* in = Engine::get().findModule<input::InputSystem>();
    // No module yet means touch-only was never switched on, so the answer is false.
    return in && in->touchOnly();
}

void Input::feedKey(std::string_view name, bool down) {
    const int code = keyCode(name);
    if (code >= 0) system().push(input::RawEvent::key(code, down));
}

void Input::feedAxis(std::string_view name, float value) {
    const int a = input::axisFromName(name);
    if (a < 0) return reportUnknown("axis", name);
    system().push(input::RawEvent::axis(input::Axis(a), value, input::AxisSource::Script));
}

void Input::feedPointer(int pointerId, PointerPhase phase, glm::vec2 screenPoint) {
    // Negative ids are dropped without a log line, unlike unknown key and axis names.
    if (pointerId < 0) return;
    system().push(input::RawEvent::pointer(pointerId, phase, screenPoint));
}

} // namespace tvx
