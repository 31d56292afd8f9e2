#include "input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "input/SdlInput.h"
#include "platform/AppEvent.h"
#include "platform/Display.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "render/Renderer.h"
#include "widgets/UiSystem.h"

namespace tvx::input {

InputSystem& system() {
    return Engine::get().module<InputSystem>();
}

InputSystem::InputSystem() {
    attachToDisplay();
    // Pointers need the user interface to land on; make it now, so the first
    // frame's touches find their widgets.
    ui::system();
}

InputSystem::~InputSystem() {
    setTouchOnly(false);
}

void InputSystem::attachToDisplay() {
    if (attached_ || !Display::current()) return;
    attached_ = true;
    // The hook holds nothing of this module: after an engine reset the next
    // event simply reaches the new one.
    render::addEventHook([](const SDL_Event& e) { handleSdlEvent(e); });
}

void InputSystem::setReplay(std::vector<ReplayEvent> events) {
    replay_ = std::move(events);
    replayNext_ = 0;
}

void InputSystem::setTouchOnly(bool on) {
    if (on == touchOnly_) return;
    touchOnly_ = on;
    // The desktop's mouse then plays as one finger (SDL sends a touch for its
    // left button and its drags), so a touch-only window can still be played
    // without a touch screen; its own mouse events are dropped as any other.
    if (on)
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    else
        SDL_ResetHint(SDL_HINT_MOUSE_TOUCH_EVENTS);
}

bool InputSystem::dropped(const RawEvent& e) const {
    if (!touchOnly_) return false;
    // Key codes below the controller's are the keyboard's scancodes and the mouse's buttons.
    if (e.kind == RawEvent::Kind::Key) return e.code < kControllerLeftShoulder;
    return e.kind == RawEvent::Kind::Pointer && e.code == PointerEvent::kMouse;
}

void InputSystem::setKey(int code, bool down) {
    if (!valid(code)) return;
    const size_t i = size_t(code);
    if (down && !held_[i]) down_[i] = true;
    if (!down && held_[i]) up_[i] = true;
    held_[i] = down;
}

void InputSystem::apply(const RawEvent& e) {
    switch (e.kind) {
    case RawEvent::Kind::Key:
        setKey(e.code, e.down);
        break;
    case RawEvent::Kind::Axis:
        if (e.code >= 0 && e.code < int(Axis::Count))
            analog_[size_t(e.code)][size_t(e.source)] = std::clamp(e.value, -1.0f, 1.0f);
        break;
    case RawEvent::Kind::App:
        break;
    case RawEvent::Kind::Pointer: {
        PointerState& p = pointers_[e.code];
        p.id = e.code;
        p.position = e.position;
        if (e.phase != PointerPhase::Move) p.down = e.phase == PointerPhase::Down;
        // The mouse's left button is the mouse pointer's press, whoever reports it.
        if (e.code == PointerEvent::kMouse && e.phase != PointerPhase::Move)
            setKey(kMouseLeft, e.phase == PointerPhase::Down);
        // A lifted finger is gone; the mouse stays where it was.
        if (e.code != PointerEvent::kMouse && e.phase == PointerPhase::Up) pointers_.erase(e.code);
        break;
    }
    }
}

void InputSystem::beforeUpdate() {
    // The window may have been made after the first widget or the first poll
    // (a tool that opens it late): join it as soon as it is there.
    attachToDisplay();
    ui::system().attachToDisplay();
    down_.fill(false);
    up_.fill(false);

    applying_.clear();
    const long long frame = (long long)Time::frameCount();
    for (; replayNext_ < replay_.size() && replay_[replayNext_].frame <= frame; ++replayNext_) {
        RawEvent e = replay_[replayNext_].event;
        if (e.kind == RawEvent::Kind::Pointer) e.position = replayToScreen(e.position);
        if (!dropped(e)) applying_.push_back(e);
    }
    for (const RawEvent& e : queue_)
        if (!dropped(e)) applying_.push_back(e);
    queue_.clear();

    // All state first, so a widget's pointer hook that polls keys or axes sees
    // the whole frame; then the pointers, in the order they happened.
    for (const RawEvent& e : applying_)
        apply(e);
    // Before any onUpdate, as a pause key pressed in the same frame would be.
    for (const RawEvent& e : applying_)
        if (e.kind == RawEvent::Kind::App) appEvents::deliver(AppEvent(e.code));
    bool anyPointer = false;
    for (const RawEvent& e : applying_)
        anyPointer |= e.kind == RawEvent::Kind::Pointer;
    if (!anyPointer) return;
    ui::UiSystem& ui = ui::system();
    for (const RawEvent& e : applying_)
        if (e.kind == RawEvent::Kind::Pointer) ui.dispatch(e.code, e.phase, e.position);
}

float InputSystem::axis(Axis a) const {
    auto key = [&](SDL_Scancode sc) { return held_[size_t(sc)] ? 1.0f : 0.0f; };
    float v = 0.0f;
    switch (a) {
    case Axis::Horizontal:
        v = std::max(key(SDL_SCANCODE_D), key(SDL_SCANCODE_RIGHT)) -
            std::max(key(SDL_SCANCODE_A), key(SDL_SCANCODE_LEFT));
        break;
    case Axis::Vertical:
        v = std::max(key(SDL_SCANCODE_W), key(SDL_SCANCODE_UP)) -
            std::max(key(SDL_SCANCODE_S), key(SDL_SCANCODE_DOWN));
        break;
    default:
        break;
    }
    for (float s : analog_[size_t(a)])
        if (std::abs(s) > std::abs(v)) v = s;
    return std::clamp(v, -1.0f, 1.0f);
}

glm::vec2 InputSystem::mousePosition() const {
    auto it = pointers_.find(PointerEvent::kMouse);
    return it == pointers_.end() ? glm::vec2(0.0f) : it->second.position;
}

std::vector<PointerState> InputSystem::pointers() const {
    std::vector<PointerState> out;
    out.reserve(pointers_.size());
    for (const auto& [id, p] : pointers_)
        out.push_back(p);
    return out;
}

const PointerState* InputSystem::pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

} // namespace tvx::input
