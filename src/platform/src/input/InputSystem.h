#pragma once
// The engine's input module: the state that Input answers from, changed once
// per frame in beforeUpdate from the queued device events, and the pointer
// events it passes on to the user interface.
#include <array>
#include <map>
#include <vector>

#include "input/KeyNames.h"
#include "input/RawEvent.h"
#include "input/Replay.h"
#include "platform/Input.h"
#include "platform/Module.h"

namespace tvx::input {

class InputSystem : public Module {
  public:
    InputSystem();
    ~InputSystem() override;
    // Hands the display's SDL events to handleSdlEvent, when a display exists.
    // Idempotent; called on creation and by Input::attach().
    void attachToDisplay();

    // Before every other module, so the user interface sees this frame's state.
    int moduleOrder() const override { return -100; }
    void beforeUpdate() override;

    void push(const RawEvent& e) { queue_.push_back(e); }
    void setReplay(std::vector<ReplayEvent> events);
    long long replayLastFrame() const { return replay_.empty() ? -1 : replay_.back().frame; }
    // While a script plays, it alone speaks for the devices: a mouse resting
    // over the window or a bumped key would make the run differ from its replay.
    bool replaying() const { return !replay_.empty(); }
    void ignoreDevices(bool ignore) { devicesIgnored_ = ignore; }
    // The window's device events are dropped: a replay or a bot plays.
    bool devicesIgnored() const { return devicesIgnored_ || replaying(); }
    // Keyboard and mouse events, the devices' and the replays' alike, are
    // dropped before they change any state; touches, the controller and the
    // app's events pass.
    void setTouchOnly(bool on);
    bool touchOnly() const { return touchOnly_; }

    bool held(int code) const { return valid(code) && held_[size_t(code)]; }
    bool wentDown(int code) const { return valid(code) && down_[size_t(code)]; }
    bool wentUp(int code) const { return valid(code) && up_[size_t(code)]; }
    float axis(Axis a) const;
    float analog(Axis a, AxisSource s) const { return analog_[size_t(a)][size_t(s)]; }

    glm::vec2 mousePosition() const;
    std::vector<PointerState> pointers() const;
    const PointerState* pointer(int id) const;

  private:
    static bool valid(int code) { return code >= 0 && code < kKeyCodeCount; }
    void apply(const RawEvent& e);
    void setKey(int code, bool down);
    bool dropped(const RawEvent& e) const;

    std::vector<RawEvent> queue_;
    std::vector<RawEvent> applying_;
    std::array<bool, kKeyCodeCount> held_{}, down_{}, up_{};
    std::array<std::array<float, size_t(AxisSource::Count)>, size_t(Axis::Count)> analog_{};
    std::map<int, PointerState> pointers_;
    std::vector<ReplayEvent> replay_;
    size_t replayNext_ = 0;
    bool attached_ = false;
    bool devicesIgnored_ = false;
    bool touchOnly_ = false;
};

// The engine's input module (made on first use).
InputSystem& system();

} // namespace tvx::input
