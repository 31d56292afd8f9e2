#pragma once
// Delayed calls and timed routines. Both are keyed to a component through a weak
// handle, so a call or routine whose component is gone is simply dropped.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace tvx::detail {

class Scheduler {
  public:
    ~Scheduler();

    // --- delayed calls (game time) ---------------------------------------------
    void invoke(Component& owner, const Operation& op, double due, Value arg);
    void cancel(const Component& owner, std::string_view op); // op empty: every call of owner
    bool isInvoking(const Component& owner, std::string_view op) const;
    void runDueCalls(double now);
    size_t pendingCalls() const { return calls_.size(); }

    // --- routines ----------------------------------------------------------------
    RoutineId start(Component& owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Component& owner);
    // Resumes every routine whose wait is over. Routines started meanwhile wait
    // for the next tick.
    void tickRoutines(uint64_t frame, double gameTime, double realTime);
    size_t runningRoutines() const;

    // --- delayed destroys --------------------------------------------------------
    void destroyLater(Object& o, double due);
    void runDueDestroys(double now);

  private:
    struct Call {
        double due;
        uint64_t seq;
        Ref<Component> owner;
        const Operation* op;
        Value arg;
        bool cancelled = false;
    };
    struct RoutineEntry {
        RoutineId id;
        Ref<Component> owner;
        Routine::Handle handle;
        bool dead = false;
    };
    struct LaterDestroy {
        double due;
        uint64_t seq;
        Ref<Object> object;
    };
    static bool later(const Call& a, const Call& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }

    // Runs the innermost routine of the chain; returns false once the whole chain is done.
    bool resume(RoutineEntry& e);
    bool ready(const Wait& w, uint64_t frame, double gameTime, double realTime) const;
    void compact();

    std::vector<Call> calls_;    // min-heap by (due, seq)
    std::vector<Call> deferred_; // due, but scheduled during this pass
    uint64_t seq_ = 0;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutine_ = 0;
    bool ticking_ = false;
    size_t deadRoutines_ = 0;
    std::vector<LaterDestroy> destroys_;
};

} // namespace tvx::detail
