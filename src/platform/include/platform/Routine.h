#pragma once
// Timed routines, written as C++20 coroutines:
//
//   tvx::Routine Blink::flash() {
//       for (int i = 0; i < 3; ++i) {
//           sprite->setVisible(false);
//           co_await tvx::seconds(0.1f);     // game time; stops when time scale is 0
//           sprite->setVisible(true);
//           co_await tvx::nextFrame();
//       }
//   }
//   startRoutine(flash());
//
// A routine runs at once up to its first wait, then resumes in the routine phase
// of later frames (after onUpdate). It stops when it returns, when its component
// stops it, or when its object is switched off or destroyed.
#include <coroutine>
#include <cstdint>

namespace tvx {

struct Wait {
    enum class Kind { None, Frames, GameSeconds, RealSeconds, Child } kind = Kind::None;
    // Resume once the frame counter passes this. Timed waits keep the frame they
    // began in here, so a wait of zero (or less) still resumes on a later frame
    // when it began before this frame's routine phase.
    int64_t untilFrame = 0;
    double until = 0.0; // timed waits: resume once the clock reaches this as well
};

class Routine {
  public:
    struct promise_type {
        Wait wait;
        std::coroutine_handle<promise_type> child;
        bool failed = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    explicit operator bool() const { return bool(handle_); }

    // `co_await otherRoutine();` runs the other routine to its end first.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait.kind = Wait::Kind::Child;
        parent.promise().child = release();
    }
    void await_resume() const noexcept {}

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }
    Handle handle_;
};

namespace detail {
// The frame a wait counts from: the running frame, or between frames the one just ended.
int64_t routineFrame();
double routineGameTime();
double routineRealTime();

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};
} // namespace detail

// Resume in the next frame's routine phase.
inline detail::WaitAwaiter nextFrame() {
    return {Wait{Wait::Kind::Frames, detail::routineFrame(), 0.0}};
}
// Resume after n frames (n <= 1 is the next frame).
inline detail::WaitAwaiter frames(int n) {
    int64_t extra = n > 1 ? int64_t(n - 1) : 0;
    return {Wait{Wait::Kind::Frames, detail::routineFrame() + extra, 0.0}};
}
// Resume once `s` seconds of game time have passed (follows the time scale).
inline detail::WaitAwaiter seconds(float s) {
    return {Wait{Wait::Kind::GameSeconds, detail::routineFrame(), detail::routineGameTime() + double(s)}};
}
// Resume once `s` seconds of real time have passed (ignores the time scale).
inline detail::WaitAwaiter realSeconds(float s) {
    return {Wait{Wait::Kind::RealSeconds, detail::routineFrame(), detail::routineRealTime() + double(s)}};
}

} // namespace tvx
