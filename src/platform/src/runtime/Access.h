#pragma once
// The engine's private doors into objects, components and scenes. Only the
// engine's own implementation files include this.
#include <memory>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Scene.h"

namespace tvx {

struct ComponentAccess {
    static void bindType(Component& c, const ComponentType& t) { c.type_ = &t; }
    // The object became active in the scene (or the component joined an active
    // object): onCreate once, then onEnable if enabled.
    static void wake(Component& c);
    // The object stopped being active in the scene.
    static void sleep(Component& c);
    static void setEnabledQuiet(Component& c, bool e) { c.enabled_ = e; }
    static bool created(const Component& c) { return c.created_; }
    static bool started(const Component& c) { return c.started_; }
    static void markDestroyPending(Component& c) { c.destroyPending_ = true; }
    static void setStartQueued(Component& c, bool q) { c.startQueued_ = q; }
    static void setStartSlot(Component& c, uint32_t slot) { c.startSlot_ = slot; }
    static uint32_t firstCall(const Component& c) { return c.firstCall_; }
    static void setFirstCall(Component& c, uint32_t slot) { c.firstCall_ = slot; }
    static bool startQueued(const Component& c) { return c.startQueued_; }
    static void setStarted(Component& c) { c.started_ = true; }
    // Runs onDisable (if enabled) and onDestroy (if created), once.
    static void tearDown(Component& c);
    static bool fastEnabled(const Component& c) {
        return c.started_ && c.enabled_ && c.object_->activeInScene();
    }
};

struct ObjectAccess {
    static void setActiveSelfQuiet(Object& o, bool a) { o.activeSelf_ = a; }
    static void attachQuiet(Object& o, std::unique_ptr<Component> c) { o.attachComponent(std::move(c)); }
    static void wakeTree(Object& o) { o.propagateActive(o.parent_ ? o.parent_->activeInScene_ : true); }
    static void setActiveInSceneQuiet(Object& o, bool a) { o.activeInScene_ = a; }
    static void markDestroyPending(Object& o) { o.destroyPending_ = true; }
    static std::vector<std::unique_ptr<Component>>& components(Object& o) { return o.components_; }
    static std::vector<Object*>& children(Object& o) { return o.children_; }
    static void setParentQuiet(Object& o, Object* p) { o.parent_ = p; }
    static void sharePrefabFile(Object& to, const Object& from) { to.prefabFile_ = from.prefabFile_; }
};

struct SceneAccess {
    // Creates an object that stays inactive in the scene until woken.
    static Object* createDormant(Scene& s, std::string name, Object* parent);
    static void queueDestroy(Scene& s, Object& o);
    static void queueDestroy(Scene& s, Component& c);
    static void destroyNow(Scene& s, Object& o);
    static void queueStart(Scene& s, Component& c) {
        ComponentAccess::setStartSlot(c, uint32_t(s.startQueue_.size()));
        s.startQueue_.push_back(&c);
    }
};

} // namespace tvx
