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
    // Calls not yet run or dropped, counting those cancelled (they are dropped when due).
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
    static constexpr uint32_t kNone = UINT32_MAX;
    // A pending call sits in a slot; the heap orders slots by (due, seq). The
    // calls of one component that are neither cancelled nor done are linked
    // through their slots from the component's newest one, so cancelling is a
    // walk over that component's own calls.
    struct Call {
        double due = 0;
        uint64_t seq = 0;
        Ref<Component> owner;
        const Component* key = nullptr; // the owner's address, to check a list's head against
        const Operation* op = nullptr;
        Value arg;
        bool cancelled = false;
        bool linked = false;
        uint32_t prev = kNone, next = kNone; // the owner's list
    };
    struct Due {
        double due;
        uint64_t seq;
        uint32_t slot;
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
    static bool later(const Due& a, const Due& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }

    uint32_t firstCall(const Component& owner) const;
    void unlink(uint32_t slot);
    void release(uint32_t slot);

    // Runs the innermost routine of the chain; returns false once the whole chain is done.
    bool resume(RoutineEntry& e);
    bool ready(const Wait& w, uint64_t frame, double gameTime, double realTime) const;
    void compact();

    std::vector<Call> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Due> calls_;    // min-heap by (due, seq)
    std::vector<Due> deferred_; // due, but scheduled during this pass
    uint64_t seq_ = 0;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutine_ = 0;
    bool ticking_ = false;
    size_t deadRoutines_ = 0;
    std::vector<LaterDestroy> destroys_;
};

} // namespace tvx::detail
