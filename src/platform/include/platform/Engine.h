#pragma once
// The frame loop. One engine per process; tests reset it between cases.
//
// One frame, in order:
//   1. clocks advance (game delta = frame delta x time scale)
//   2. pending onStart calls
//   3. physics catch-up: while a whole step of game time is owed: onStart of
//      newcomers, onFixedUpdate, the physics step (contacts delivered after it)
//   4. pending onStart calls, modules' beforeUpdate (input, pointer events)
//   5. onUpdate
//   6. routines, then delayed calls that are due
//   7. onLateUpdate, modules' afterLateUpdate
//   8. delayed destroys that are due, then the sweep of everything destroyed
//   9. a scene switch that was asked for happens here
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Module.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace tvx {

namespace detail {
class Scheduler;
}

class Engine {
  public:
    static Engine& get();
    // Drops every scene, routine, delayed call and module; the clock restarts.
    // Component registrations and static slots of the game are kept.
    static void reset();

    Scene& scene() { return *current_; }
    Scene& templates() { return *templates_; }

    // Runs one frame that took `realSeconds` of real time.
    void frame(float realSeconds);

    // Makes `next` current at the end of this frame (or now, outside a frame).
    // The old scene is torn down first; the new one's objects then wake up.
    // Asked for from a call by name (an event list, a button, a message) outside
    // a frame, it waits for the next frame's end instead: the caller's component,
    // and the list it is walking, belong to the scene that would be torn down.
    void switchScene(std::unique_ptr<Scene> next);
    bool switchPending() const { return bool(pendingScene_); }

    // The engine's instance of service M, made on first use and dropped by
    // reset(). Physics, input, rendering and the UI live here.
    template <class M> M& module() {
        const size_t id = moduleId<M>();
        if (owned_.size() <= id) owned_.resize(id + 1);
        if (!owned_[id]) {
            auto m = std::make_unique<M>();
            M* raw = m.get();
            owned_[id] = std::move(m);
            addModule(raw);
            return *raw;
        }
        return static_cast<M&>(*owned_[id]);
    }
    template <class M> M* findModule() {
        const size_t id = moduleId<M>();
        return id < owned_.size() ? static_cast<M*>(owned_[id].get()) : nullptr;
    }
    void addModule(Module* m);
    void removeModule(Module* m);

    bool inFrame() const { return inFrame_; }
    // Marks component code called by name as running (see switchScene).
    struct NamedCallScope {
        NamedCallScope() { ++get().namedCallDepth_; }
        ~NamedCallScope() { --get().namedCallDepth_; }
        NamedCallScope(const NamedCallScope&) = delete;
        NamedCallScope& operator=(const NamedCallScope&) = delete;
    };
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Wakes the objects of a scene that just became current (onCreate in type
    // order, onEnable). Exposed for the scene loader.
    void wakeScene(Scene& s);

    detail::Scheduler& scheduler() { return *scheduler_; }
    ~Engine();

  private:
    friend struct Time;
    friend struct EngineAccess;
    Engine();
    void runStarts(Scene& s);
    void runFixedStep();
    void sweep(Scene& s);
    void activatePendingScene();

    std::unique_ptr<detail::Scheduler> scheduler_;
    std::unique_ptr<Scene> current_;
    std::unique_ptr<Scene> templates_;
    std::unique_ptr<Scene> pendingScene_;
    std::vector<Module*> modules_;
    std::vector<std::unique_ptr<Module>> owned_;
    static size_t nextModuleId();
    template <class M> static size_t moduleId() {
        static const size_t id = nextModuleId();
        return id;
    }

    double time_ = 0, fixedTime_ = 0, realTime_ = 0, accumulator_ = 0;
    float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1, fixedDelta_ = 0.02f;
    uint64_t frameCount_ = 0;
    bool inFixed_ = false;
    bool inFrame_ = false;
    int namedCallDepth_ = 0;
    bool quitRequested_ = false;
};

} // namespace tvx
