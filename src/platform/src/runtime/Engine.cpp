/*
 * Holds the one engine instance and advances it frame by frame. Each frame updates the clocks,
 * takes whole physics steps out of an accumulator, calls component and module hooks, runs timed
 * work, sweeps destroyed objects and last of all switches to a pending scene. Callbacks may change
 * the scene's lists during a walk, so the loops go by index and skip null entries. The Time
 * functions at the end read the clocks kept here.
 */
#include "platform/Engine.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Time.h"
#include "runtime/Access.h"
#include "runtime/HeapTrim.h"
#include "runtime/Scheduler.h"

namespace tvx {
namespace {

std::unique_ptr<Engine>& instance() {
    static std::unique_ptr<Engine> e;
    return e;
}

} // namespace

struct EngineAccess {
    static Engine* make() { return new Engine(); }
};

Engine& Engine::get() {
    auto& e = instance();
    if (!e) e.reset(EngineAccess::make());
    return *e;
}

void Engine::reset() {
    // The new engine is built and stored before the old one is deleted, so a teardown callback
    // that calls Engine::get() reaches the new one.
    instance().reset(EngineAccess::make());
}

Engine::Engine()
    : scheduler_(std::make_unique<detail::Scheduler>()), current_(std::make_unique<Scene>("Untitled")),
      templates_(std::make_unique<Scene>("Templates")) {
    current_->dormant_ = false;
}

Engine::~Engine() {
    // Scenes first: their teardown callbacks may still reach modules and the scheduler.
    pendingScene_.reset();
    current_.reset();
    templates_.reset();
    modules_.clear();
    owned_.clear();
    scheduler_.reset();
}

size_t Engine::nextModuleId() {
    // Static, so ids go on counting from 0 upwards across Engine::reset().
    static size_t next = 0;
    return next++;
}

void Engine::addModule(Module* m) {
    if (std::find(modules_.begin(), modules_.end(), m) != modules_.end()) return;
    modules_.push_back(m);
    // A stable sort keeps modules of equal order as they were added: orders 5, 0, 5 become 0, then
    // the first 5, then the second.
    std::stable_sort(modules_.begin(), modules_.end(),
                     [](Module* a, Module* b) { return a->moduleOrder() < b->moduleOrder(); });
}

void Engine::removeModule(Module* m) {
    modules_.erase(std::remove(modules_.begin(), modules_.end(), m), modules_.end());
}

void Engine::runStarts(Scene& s) {
    // Starts may enable more components; those start in this same pass.
    for (size_t i = 0; i < s.startQueue_.size(); ++i) {
        Component* c = s.startQueue_[i];
        if (!c) continue;
        // Cleared before the check below, so a component skipped as disabled can be queued again
        // by its next wake.
        ComponentAccess::setStartQueued(*c, false);
        if (!c->isActiveAndEnabled()) continue; // starts when next enabled
        // Set before the callback, so switching off and on inside onStart does not queue a second
        // start.
        ComponentAccess::setStarted(*c);
        c->onStart();
    }
    // Emptied only after the walk, because queueStart gives components their index in this vector
    // as a slot.
    s.startQueue_.clear();
}

void Engine::runFixedStep() {
    Scene& s = *current_;
    // While this is set, Time::time() and Time::deltaTime() report the physics clock.
    inFixed_ = true;
    // An earlier step may have enabled components; fastEnabled passes only started ones, so they
    // must start before the loop below.
    runStarts(s);
    auto& list = s.fixedUpdaters_;
    for (size_t i = 0; i < list.size(); ++i)
        if (Component* c = list[i]; c && ComponentAccess::fastEnabled(*c)) c->onFixedUpdate();
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->physicsStep(fixedDelta_);
    // Advanced after the callbacks, which therefore see the time at which the step begins.
    fixedTime_ += fixedDelta_;
    inFixed_ = false;
}

void Engine::frame(float realSeconds) {
    inFrame_ = true;
    Scene& s = *current_;
    realTime_ += realSeconds;
    // Negative or overlong frames are clamped for game time only; realTime_ took the raw value
    // above.
    unscaledDelta_ = std::min(std::max(realSeconds, 0.0f), Time::kMaxDeltaTime);
    delta_ = unscaledDelta_ * timeScale_;
    time_ += delta_;

    runStarts(s);
    // What is left over carries into the next frame: with 0.02 s steps, 0.05 s gives two steps and
    // keeps 0.01 s.
    accumulator_ += delta_;
    // A tiny tolerance keeps 0.02 s steps from slipping a frame to rounding.
    while (accumulator_ + 1e-7 >= double(fixedDelta_) && fixedDelta_ > 0) {
        accumulator_ -= fixedDelta_;
        runFixedStep();
    }
    // Game time seen by the frame is the frame clock, not the physics clock.
    runStarts(s);
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->beforeUpdate();
    for (size_t i = 0; i < s.updaters_.size(); ++i)
        if (Component* c = s.updaters_[i]; c && ComponentAccess::fastEnabled(*c)) c->onUpdate();
    scheduler_->tickRoutines(frameCount_, time_, realTime_);
    scheduler_->runDueCalls(time_);
    for (size_t i = 0; i < s.lateUpdaters_.size(); ++i)
        if (Component* c = s.lateUpdaters_[i]; c && ComponentAccess::fastEnabled(*c)) c->onLateUpdate();
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->afterLateUpdate();
    // Comes right before the sweep, so destruction queued here is carried out in the same frame.
    scheduler_->runDueDestroys(time_);
    sweep(s);
    ++frameCount_;
    inFrame_ = false;
    // Must stay last: it may destroy the scene that s refers to.
    activatePendingScene();
}

void Engine::sweep(Scene& s) {
    // Destroy callbacks can queue more destruction: up to 16 rounds here, so
    // callbacks that keep destroying cannot hang the frame; what is left waits
    // for the next frame's sweep.
    for (int round = 0; round < 16 && (!s.destroyQueue_.empty() || !s.componentDestroyQueue_.empty());
         ++round) {
        std::vector<Component*> comps;
        // Swapped out so that callbacks queue into an empty vector, which the next round picks up,
        // and never grow the one being walked.
        comps.swap(s.componentDestroyQueue_);
        for (Component* c : comps) {
            Ref<Component> alive(c);
            if (!alive) continue;
            ComponentAccess::tearDown(*c);
            // The component's own onDisable or onDestroy may have led to its deletion.
            if (!alive) continue;
            Object& o = c->object();
            // Unregistered first, since erasing the owning pointer below deletes the component.
            s.unregisterComponent(c);
            auto& list = ObjectAccess::components(o);
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }),
                       list.end());
        }
        // Destroying one object can take others in the list with it, such as its children; a Ref
        // then yields null and the entry is skipped.
        std::vector<Ref<Object>> objs;
        for (Object* o : s.destroyQueue_)
            objs.emplace_back(o);
        s.destroyQueue_.clear();
        for (auto& r : objs)
            if (Object* o = r.get()) SceneAccess::destroyNow(s, *o);
    }
    s.compactLists();
}

void Engine::switchScene(std::unique_ptr<Scene> next) {
    if (!next) return;
    // A second request before activation replaces the first, whose scene is destroyed without ever
    // becoming current.
    pendingScene_ = std::move(next);
    // Activation destroys the current scene, so it waits while a frame or a named call may still
    // be running code of its components.
    if (!inFrame_ && namedCallDepth_ == 0) activatePendingScene();
}

void Engine::activatePendingScene() {
    if (!pendingScene_) return;
    for (Module* m : modules_)
        m->sceneUnloading(*current_);
    std::unique_ptr<Scene> old = std::move(current_);
    current_ = std::move(pendingScene_);
    // The old scene's teardown callbacks see the new scene as current.
    old.reset();
    detail::trimHeap(); // what the old scene held goes back to the system
    // Done before sceneActivated, so modules find the scene's active components already created.
    wakeScene(*current_);
    for (Module* m : modules_)
        m->sceneActivated(*current_);
}

void Engine::wakeScene(Scene& s) {
    s.dormant_ = false;
    // Flags first, callbacks after, so a component that reads another object's
    // activity during onCreate sees the whole scene as it will be.
    std::vector<Component*> order;
    // An explicit stack walks parents before children, so a parent's activity is settled when its
    // children read it. Pushing in reverse makes siblings come off in their listed order.
    std::vector<Object*> stack;
    for (auto it = s.roots_.rbegin(); it != s.roots_.rend(); ++it)
        stack.push_back(*it);
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        bool parentActive = o->parent() ? o->parent()->activeInScene() : true;
        bool active = o->activeSelf() && parentActive && !o->destroyPending();
        ObjectAccess::setActiveInSceneQuiet(*o, active);
        if (!active) continue;
        for (auto& c : o->components())
            order.push_back(c.get());
        const auto& kids = o->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(*it);
    }
    // Lower type order wakes first across the whole scene, and ties keep hierarchy order: orders
    // 0, -5, 0 wake as second, first, third.
    std::stable_sort(order.begin(), order.end(),
                     [](Component* a, Component* b) { return a->type().order < b->type().order; });
    // Held as Refs because waking one component may destroy another further down.
    std::vector<Ref<Component>> refs(order.begin(), order.end());
    for (auto& r : refs) {
        Component* c = r.get();
        // An earlier callback may also have woken this component or deactivated its object.
        if (!c || ComponentAccess::created(*c) || !c->object().activeInScene()) continue;
        ComponentAccess::wake(*c);
    }
}

// --- Time ------------------------------------------------------------------------------

double Time::time() {
    Engine& e = Engine::get();
    return e.inFixed_ ? e.fixedTime_ : e.time_;
}
float Time::deltaTime() {
    Engine& e = Engine::get();
    return e.inFixed_ ? e.fixedDelta_ : e.delta_;
}
float Time::unscaledDeltaTime() {
    return Engine::get().unscaledDelta_;
}
double Time::realTime() {
    return Engine::get().realTime_;
}
float Time::timeScale() {
    return Engine::get().timeScale_;
}
void Time::setTimeScale(float scale) {
    // Zero pauses game time, as delta_ becomes 0, while the unscaled and real clocks run on.
    Engine::get().timeScale_ = std::max(0.0f, scale);
}
float Time::fixedDeltaTime() {
    return Engine::get().fixedDelta_;
}
void Time::setFixedDeltaTime(float seconds) {
    // A step of zero or less could never drain the accumulator, so such a value is ignored and the
    // old step stays.
    if (seconds > 0.0f) Engine::get().fixedDelta_ = seconds;
}
uint64_t Time::frameCount() {
    return Engine::get().frameCount_;
}
bool Time::inFixedStep() {
    return Engine::get().inFixed_;
}

} // namespace tvx
