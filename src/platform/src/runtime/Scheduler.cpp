/*
 * Runs delayed calls, coroutine routines and delayed destruction for the engine. Calls sit in a
 * heap ordered by due time, while their data lives in reusable slots that are also linked into one
 * list per owner, so cancelling touches only that owner's calls. Routines run until a wait
 * suspends them and are checked on each tick, where the innermost child of a chain decides.
 * Stopping a routine only marks it dead; compact() later frees its coroutine frames.
 */
#include "runtime/Scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "runtime/Access.h"

namespace tvx {

void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        // Rethrowing recovers the exception's type. Nothing leaves this function, so a failing
        // routine ends without taking the caller down.
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("a routine stopped on an exception: ") + e.what());
    } catch (...) {
        log::error("a routine stopped on an unknown exception");
    }
}

namespace detail {

// Between frames this gives one less than the frame count: 9 when the count is 10.
int64_t routineFrame() {
    int64_t f = int64_t(Time::frameCount());
    return Engine::get().inFrame() ? f : f - 1;
}
double routineGameTime() {
    return Time::time();
}
double routineRealTime() {
    return Time::realTime();
}

Scheduler::~Scheduler() {
    for (auto& e : routines_)
        if (e.handle) {
            // Children are owned by the parent's wait; free the chain innermost first.
            std::vector<Routine::Handle> chain;
            for (auto h = e.handle; h; h = h.promise().child)
                chain.push_back(h);
            for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                it->destroy();
        }
}

uint32_t Scheduler::firstCall(const Component& owner) const {
    // A component that outlived an engine reset may still name a slot of the old scheduler.
    const uint32_t slot = ComponentAccess::firstCall(owner);
    if (slot >= slots_.size()) return kNone;
    const Call& c = slots_[slot];
    // Only a linked head slot with this owner's address as key is accepted, so an outdated index
    // reads as having no calls.
    return c.linked && c.key == &owner && c.prev == kNone ? slot : kNone;
}

void Scheduler::unlink(uint32_t slot) {
    Call& c = slots_[slot];
    if (!c.linked) return;
    if (c.prev != kNone)
        slots_[c.prev].next = c.next;
    else if (Component* owner = c.owner.get())
        ComponentAccess::setFirstCall(*owner, c.next);
    if (c.next != kNone) slots_[c.next].prev = c.prev;
    c.linked = false;
    c.prev = c.next = kNone;
}

void Scheduler::release(uint32_t slot) {
    unlink(slot);
    Call& c = slots_[slot];
    c.owner = Ref<Component>();
    c.key = nullptr;
    c.arg = Value();
    freeSlots_.push_back(slot);
}

// Puts the call at the front of its owner's list and into the heap. The slot number, not a
// pointer, is kept everywhere because growing slots_ moves its elements.
void Scheduler::invoke(Component& owner, const Operation& op, double due, Value arg) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    const uint32_t head = firstCall(owner);
    Call& c = slots_[slot];
    c.due = due;
    c.seq = seq_++;
    c.owner = Ref<Component>(&owner);
    c.key = &owner;
    c.op = &op;
    c.arg = std::move(arg);
    c.cancelled = false;
    c.linked = true;
    c.prev = kNone;
    c.next = head;
    if (head != kNone) slots_[head].prev = slot;
    ComponentAccess::setFirstCall(owner, slot);
    calls_.push_back(Due{c.due, c.seq, slot});
    std::push_heap(calls_.begin(), calls_.end(), later);
}

void Scheduler::cancel(const Component& owner, std::string_view op) {
    for (uint32_t slot = firstCall(owner); slot != kNone;) {
        Call& c = slots_[slot];
        // Read before unlink(), which resets the link.
        const uint32_t next = c.next;
        if (op.empty() || c.op->name == op) {
            // The slot is not released yet because its heap entry still names it; reuse now would
            // make that old entry run the new call. runDueCalls() releases it when the entry comes
            // up.
            c.cancelled = true;
            unlink(slot);
        }
        slot = next;
    }
}

// An empty name matches every operation, as in cancel().
bool Scheduler::isInvoking(const Component& owner, std::string_view op) const {
    for (uint32_t slot = firstCall(owner); slot != kNone; slot = slots_[slot].next)
        if (op.empty() || slots_[slot].op->name == op) return true;
    return false;
}

void Scheduler::runDueCalls(double now) {
    // Calls scheduled by the calls run here wait for the next frame's pass, so a
    // call that schedules itself again without delay runs once a frame, not forever.
    const uint64_t firstNew = seq_;
    while (!calls_.empty() && calls_.front().due <= now) {
        std::pop_heap(calls_.begin(), calls_.end(), later);
        const Due due = calls_.back();
        calls_.pop_back();
        Call& c = slots_[due.slot];
        if (c.cancelled) {
            release(due.slot);
            continue;
        }
        // Sequence numbers only grow, so if the pass began at 40, calls numbered 40 and up were
        // made during it. They keep their slots and links while deferred and can still be
        // cancelled.
        if (due.seq >= firstNew) {
            deferred_.push_back(due);
            continue;
        }
        // The slot is free again before the call runs: the call may schedule
        // more (which may move the slots), and it no longer counts as pending.
        Component* owner = c.owner.get();
        const Operation* op = c.op;
        Value arg = std::move(c.arg);
        release(due.slot);
        if (!owner || owner->destroyPending()) continue;
        op->call(*owner, arg);
    }
    for (const Due& d : deferred_) {
        calls_.push_back(d);
        std::push_heap(calls_.begin(), calls_.end(), later);
    }
    deferred_.clear();
}

RoutineId Scheduler::start(Component& owner, Routine routine) {
    if (!routine) return 0;
    if (!owner.object().activeInScene()) {
        log::error("cannot start a routine on \"" + owner.object().name() + "\": the object is inactive");
        return 0;
    }
    RoutineEntry e{++nextRoutine_, Ref<Component>(&owner), routine.release()};
    // A routine runs at once up to its first wait, like a plain call.
    if (!resume(e)) {
        // The routine finished without waiting. Its id is still returned, since 0 is kept for
        // routines that did not start.
        e.handle.destroy();
        return e.id;
    }
    // It may have switched its own object off while it ran.
    if (!owner.object().activeInScene() || owner.destroyPending()) e.dead = true, ++deadRoutines_;
    // Stored even when already dead, so that compact() destroys its frame.
    routines_.push_back(e);
    return e.id;
}

// Returns true when the chain is suspended at a wait again, false when the outermost routine has
// finished. Finished children are destroyed on the way, but the outermost frame is left to the
// caller.
bool Scheduler::resume(RoutineEntry& e) {
    for (;;) {
        // Find the innermost running routine of the chain.
        Routine::Handle parent{}, inner = e.handle;
        while (inner.promise().child) {
            parent = inner;
            inner = inner.promise().child;
        }
        // Resuming a finished coroutine is undefined, so a child that is already done goes
        // straight to the hand-over below.
        if (!inner.done()) inner.resume();
        if (!inner.done()) return true;
        if (!parent) return false;
        // A finished child hands control straight back to its parent.
        parent.promise().child = nullptr;
        parent.promise().wait = Wait{};
        inner.destroy();
    }
}

bool Scheduler::ready(const Wait& w, uint64_t frame, double gameTime, double realTime) const {
    switch (w.kind) {
    case Wait::Kind::None:
        return true;
    case Wait::Kind::Frames:
        // Strictly greater: with untilFrame 10 the routine continues in frame 11. The timed waits
        // share this test, so even a zero-second wait does not continue before that frame has
        // passed.
        return int64_t(frame) > w.untilFrame;
    case Wait::Kind::GameSeconds:
        return int64_t(frame) > w.untilFrame && gameTime >= w.until;
    case Wait::Kind::RealSeconds:
        return int64_t(frame) > w.untilFrame && realTime >= w.until;
    // Only the innermost routine is asked, so a parent waiting on a child is never ready by
    // itself.
    case Wait::Kind::Child:
        return false;
    }
    return false;
}

void Scheduler::stop(RoutineId id) {
    for (auto& e : routines_)
        if (e.id == id && !e.dead) {
            // Only marked, because a routine may stop itself while running and its frame must not
            // be destroyed under it.
            e.dead = true;
            ++deadRoutines_;
        }
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& e : routines_)
        if (!e.dead && e.owner.get() == &owner) {
            e.dead = true;
            ++deadRoutines_;
        }
}

size_t Scheduler::runningRoutines() const {
    return routines_.size() - deadRoutines_;
}

void Scheduler::tickRoutines(uint64_t frame, double gameTime, double realTime) {
    ticking_ = true;
    // Routines started during this pass are appended past n. They have already run to their first
    // wait and are first checked on the next tick.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].dead) continue;
        Component* owner = routines_[i].owner.get();
        if (!owner || owner->destroyPending() || !owner->object().activeInScene()) {
            routines_[i].dead = true;
            ++deadRoutines_;
            continue;
        }
        Routine::Handle inner = routines_[i].handle;
        while (inner.promise().child)
            inner = inner.promise().child;
        if (!ready(inner.promise().wait, frame, gameTime, realTime)) continue;
        // Copy: the routine may start others, which grows the vector.
        RoutineEntry e = routines_[i];
        bool running = resume(e);
        // If the routine was stopped while it ran, it has been counted as dead already; counting
        // it twice would spoil runningRoutines().
        if (!running && !routines_[i].dead) {
            routines_[i].dead = true;
            ++deadRoutines_;
        }
    }
    ticking_ = false;
    compact();
}

void Scheduler::compact() {
    if (deadRoutines_ == 0) return;
    auto keep = std::stable_partition(routines_.begin(), routines_.end(),
                                      [](const RoutineEntry& e) { return !e.dead; });
    for (auto it = keep; it != routines_.end(); ++it) {
        std::vector<Routine::Handle> chain;
        // Gathers the chain from the outside in and destroys it in reverse, so each child goes
        // before the parent that waits on it.
        for (auto h = it->handle; h; h = h.promise().child)
            chain.push_back(h);
        for (auto c = chain.rbegin(); c != chain.rend(); ++c)
            c->destroy();
    }
    routines_.erase(keep, routines_.end());
    deadRoutines_ = 0;
}

void Scheduler::destroyLater(Object& o, double due) {
    destroys_.push_back(LaterDestroy{due, seq_++, Ref<Object>(&o)});
}

void Scheduler::runDueDestroys(double now) {
    if (destroys_.empty()) return;
    std::vector<LaterDestroy> due;
    // Entries not yet due stay in front. Both groups keep their order, so due objects are
    // destroyed in the order they were requested, not by due time.
    auto keep = std::stable_partition(destroys_.begin(), destroys_.end(),
                                      [&](const LaterDestroy& d) { return d.due > now; });
    due.assign(keep, destroys_.end());
    destroys_.erase(keep, destroys_.end());
    // The due entries are already out of destroys_, and an object that has died in the meantime
    // resolves to null and is skipped.
    for (auto& d : due)
        if (Object* o = d.object.get()) destroy(o);
}

} // namespace detail
} // namespace tvx
