/*
 * Moves a component through its life and runs its operations by name. Three flags carry the state:
 * created_ guards onCreate and onDestroy, enabledCalled_ lets onDisable run only after an
 * onEnable, and startQueued_ stops a second entry in the scene's start queue. setEnabled, wake,
 * sleep and tearDown change these flags, while delayed calls and routines go to the engine's
 * scheduler.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "runtime/Access.h"
#include "runtime/Scheduler.h"

namespace tvx {

const Operation* ComponentType::findOperation(std::string_view op) const {
    for (const Operation& o : operations)
        if (o.name == op) return &o;
    return nullptr;
}

Component::Component() {
    handleIndex_ = detail::handles().acquire(this);
}

Component::~Component() {
    // Runs after the derived destructors, so the handle stays acquired while they execute.
    detail::handles().release(handleIndex_);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInScene() && !destroyPending_;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new flag is already stored, so nothing is lost here: wake reads enabled_ once the object
    // becomes active.
    if (!object_ || !object_->activeInScene() || !created_) return;
    if (enabled)
        ComponentAccess::wake(*this);
    else if (enabledCalled_) {
        enabledCalled_ = false;
        onDisable();
    }
}

bool Component::call(std::string_view op, const Value& arg) {
    const Operation* o = type_ ? type_->findOperation(op) : nullptr;
    if (!o) {
        log::error("\"" + object_->name() + "\": " + (type_ ? type_->name : "component") +
                   " has no operation " + std::string(op));
        return false;
    }
    Value converted;
    if (!detail::convertArg(arg, o->arg, converted)) {
        log::error("\"" + object_->name() + "\": " + type_->name + "." + o->name + " cannot take a " +
                   valueKindName(arg) + " argument");
        return false;
    }
    Engine::NamedCallScope running;
    o->call(*this, converted);
    return true;
}

void Component::invoke(std::string_view op, float delaySeconds, const Value& arg) {
    const Operation* o = type_ ? type_->findOperation(op) : nullptr;
    if (!o) {
        log::error("\"" + object_->name() + "\": cannot schedule " + std::string(op) + ": " +
                   (type_ ? type_->name : "component") + " has no such operation");
        return;
    }
    Value converted;
    if (!detail::convertArg(arg, o->arg, converted)) {
        log::error("\"" + object_->name() + "\": " + type_->name + "." + o->name + " cannot take a " +
                   valueKindName(arg) + " argument");
        return;
    }
    // The delay becomes an absolute due time: 0.5 s asked for at 2.0 is due at 2.5. The argument
    // is converted beforehand, so a wrong kind is reported when scheduling.
    Engine::get().scheduler().invoke(*this, *o, Time::time() + double(delaySeconds), std::move(converted));
}

void Component::cancelInvoke(std::string_view op) {
    Engine::get().scheduler().cancel(*this, op);
}
void Component::cancelInvoke() {
    Engine::get().scheduler().cancel(*this, {});
}
bool Component::isInvoking(std::string_view op) const {
    return Engine::get().scheduler().isInvoking(*this, op);
}

RoutineId Component::startRoutine(Routine routine) {
    return Engine::get().scheduler().start(*this, std::move(routine));
}
void Component::stopRoutine(RoutineId id) {
    Engine::get().scheduler().stop(id);
}
void Component::stopAllRoutines() {
    Engine::get().scheduler().stopAll(*this);
}

void ComponentAccess::wake(Component& c) {
    if (c.destroyPending_) return;
    if (!c.created_) {
        // Set before the callback, so a wake re-entered from onCreate does not create twice.
        c.created_ = true;
        c.onCreate();
    }
    // Checked afresh because onCreate may have disabled the component, deactivated its object or
    // asked for its destruction.
    if (c.enabled_ && !c.enabledCalled_ && c.object_->activeInScene() && !c.destroyPending_) {
        c.enabledCalled_ = true;
        c.onEnable();
        // Queued even if onEnable just disabled the component again; Engine::runStarts skips it
        // then.
        if (!c.started_ && !c.startQueued_ && c.object_->scene()) {
            c.startQueued_ = true;
            SceneAccess::queueStart(*c.object_->scene(), c);
        }
    }
}

void ComponentAccess::sleep(Component& c) {
    // Routines end when the object goes inactive, whereas setEnabled(false) leaves them alone.
    Engine::get().scheduler().stopAll(c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
}

void ComponentAccess::tearDown(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    // Stopped after onDisable, so a routine started there is gone before onDestroy runs.
    Engine::get().scheduler().stopAll(c);
    if (c.created_) {
        c.created_ = false;
        c.onDestroy();
    }
}

} // namespace tvx
