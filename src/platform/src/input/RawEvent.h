#pragma once
// One device happening, as devices, replay scripts and the feed calls queue it
// for the next frame.
#include <glm/glm.hpp>

#include "platform/PointerEvent.h"

namespace tvx::input {

enum class Axis { Horizontal, Vertical, AimHorizontal, AimVertical, Fire, Count };
// Analog inputs that can drive an axis besides the keys. Each keeps its last
// value until it reports a new one.
enum class AxisSource { Controller, Script, Count };

struct RawEvent {
    // App: a scripted life-cycle event (the code is a tvx::AppEvent), which
    // the frame hands on to the engine instead of the devices' state.
    enum class Kind { Key, Axis, Pointer, App };
    Kind kind = Kind::Key;
    int code = 0; // key code, axis index, pointer id or app event
    bool down = false;
    float value = 0.0f;
    AxisSource source = AxisSource::Script;
    PointerPhase phase = PointerPhase::Move;
    glm::vec2 position{0.0f}; // screen point (pixels, origin bottom-left)

    static RawEvent key(int code, bool down) {
        RawEvent e;
        e.kind = Kind::Key;
        e.code = code;
        e.down = down;
        return e;
    }
    static RawEvent axis(Axis a, float value, AxisSource source) {
        RawEvent e;
        e.kind = Kind::Axis;
        e.code = int(a);
        e.value = value;
        e.source = source;
        return e;
    }
    static RawEvent app(int event) {
        RawEvent e;
        e.kind = Kind::App;
        e.code = event;
        return e;
    }
    static RawEvent pointer(int id, PointerPhase phase, glm::vec2 position) {
        RawEvent e;
        e.kind = Kind::Pointer;
        e.code = id;
        e.phase = phase;
        e.position = position;
        return e;
    }
};

} // namespace tvx::input
