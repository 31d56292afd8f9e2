/*
 * Owns a scene's objects and keeps the lists that drive their components' updates. New objects are
 * created dormant, linked to a parent or the root list, and only then woken. Removal leaves empty
 * entries instead of shifting the lists, so stored indices stay valid until compactLists() closes
 * the gaps and renumbers. Destruction either marks a subtree and queues its top, or tears the
 * subtree down at once, running callbacks before any memory is freed.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "runtime/Access.h"

namespace tvx {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    tearingDown_ = true;
    // Destroy callbacks may create or destroy more objects; loop until empty.
    for (int guard = 0; guard < 8 && liveObjects_ > 0; ++guard) {
        // A copy, because destroyNow() takes each object out of roots_ while this loop runs.
        std::vector<Object*> roots = roots_;
        for (Object* r : roots)
            SceneAccess::destroyNow(*this, *r);
    }
    roots_.clear();
    // Whatever is still left after eight rounds is freed here without a tear-down pass.
    objects_.clear();
}

bool Scene::isCurrent() const {
    return &Engine::get().scene() == this;
}

Object* Scene::createObject(std::string name, Object* parent) {
    Object* o = SceneAccess::createDormant(*this, std::move(name), parent);
    ObjectAccess::wakeTree(*o);
    return o;
}

Object* SceneAccess::createDormant(Scene& s, std::string name, Object* parent) {
    // A parent from another scene is ignored and the object becomes a root of this one.
    if (parent && parent->scene() != &s) parent = nullptr;
    Object* o = s.newObject(std::move(name));
    if (parent) {
        // Both directions of the link are set by hand, as setParent() would also run activation.
        ObjectAccess::setParentQuiet(*o, parent);
        ObjectAccess::children(*parent).push_back(o);
    } else {
        s.addRoot(o);
    }
    return o;
}

Object* Scene::newObject(std::string name) {
    std::unique_ptr<Object> o(new Object(this, std::move(name)));
    // Remembers the object's place in objects_, so freeObject() finds it without a search.
    o->sceneIndex_ = uint32_t(objects_.size());
    objects_.push_back(std::move(o));
    ++liveObjects_;
    return objects_.back().get();
}

void Scene::addRoot(Object* o) {
    roots_.push_back(o);
}

void Scene::removeRoot(Object* o) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
}

// A name with a slash is a path that starts at a root; a plain name matches objects at any depth,
// the earliest created first. If several roots share the name, a miss under one moves on to the
// next.
Object* Scene::find(std::string_view nameOrPath, bool includeInactive) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        size_t slash = nameOrPath.find('/');
        std::string_view root = nameOrPath.substr(0, slash);
        for (Object* r : roots_)
            if (r->name() == root && !r->destroyPending())
                if (Object* o = r->findChild(nameOrPath.substr(slash + 1)))
                    if (includeInactive || o->activeInScene()) return o;
        return nullptr;
    }
    for (auto& o : objects_)
        if (o && !o->destroyPending() && o->name() == nameOrPath && (includeInactive || o->activeInScene()))
            return o.get();
    return nullptr;
}

void Scene::registerComponent(Component* c) {
    const uint32_t hooks = c->type().hooks;
    // Each component stores its index per list, which lets unregisterComponent() clear the entry
    // without searching.
    auto join = [&](std::vector<Component*>& list, int slot) {
        c->listSlots_[slot] = uint32_t(list.size());
        list.push_back(c);
    };
    if (hooks & HookFixedUpdate) join(fixedUpdaters_, 0);
    if (hooks & HookUpdate) join(updaters_, 1);
    if (hooks & HookLateUpdate) join(lateUpdaters_, 2);
}

void Scene::unregisterComponent(Component* c) {
    auto drop = [&](std::vector<Component*>& list, int slot) {
        const uint32_t at = c->listSlots_[slot];
        // The entry must still hold this component, since a slot number alone does not prove
        // membership.
        if (at < list.size() && list[at] == c) {
            // Emptied rather than erased, so the other components' indices, and any loop going
            // through the list by index, stay correct.
            list[at] = nullptr;
            listsDirty_ = true;
        }
    };
    const uint32_t hooks = c->type().hooks;
    if (hooks & HookFixedUpdate) drop(fixedUpdaters_, 0);
    if (hooks & HookUpdate) drop(updaters_, 1);
    if (hooks & HookLateUpdate) drop(lateUpdaters_, 2);
    if (c->startQueued_ && c->startSlot_ < startQueue_.size() && startQueue_[c->startSlot_] == c)
        startQueue_[c->startSlot_] = nullptr;
}

void Scene::compactLists() {
    if (listsDirty_) {
        auto squeeze = [](std::vector<Component*>& l, int slot) {
            // Removing the gaps keeps the remaining order, but the later entries move down and
            // need new slot numbers.
            l.erase(std::remove(l.begin(), l.end(), nullptr), l.end());
            for (size_t i = 0; i < l.size(); ++i)
                l[i]->listSlots_[slot] = uint32_t(i);
        };
        squeeze(fixedUpdaters_, 0);
        squeeze(updaters_, 1);
        squeeze(lateUpdaters_, 2);
        listsDirty_ = false;
    }
    // Compacts only when more than half the entries are empty: 3 live objects in 8 entries trigger
    // it, 4 do not. This spreads the cost of renumbering over many removals.
    if (liveObjects_ * 2 < objects_.size()) {
        objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
        for (size_t i = 0; i < objects_.size(); ++i)
            objects_[i]->sceneIndex_ = uint32_t(i);
    }
}

void SceneAccess::queueDestroy(Scene& s, Object& o) {
    if (o.destroyPending()) return;
    // Mark the whole subtree so lookups and messages skip it from now on.
    std::vector<Object*> stack{&o};
    while (!stack.empty()) {
        Object* at = stack.back();
        stack.pop_back();
        ObjectAccess::markDestroyPending(*at);
        for (Object* c : at->children())
            stack.push_back(c);
    }
    // Only the top is queued, as destroying it takes the whole subtree along.
    s.destroyQueue_.push_back(&o);
}

void SceneAccess::queueDestroy(Scene& s, Component& c) {
    ComponentAccess::markDestroyPending(c);
    s.componentDestroyQueue_.push_back(&c);
}

void Scene::freeObject(Object* o) {
    // Children first, so no freed parent is ever seen by a child.
    std::vector<Object*> kids = o->children();
    for (Object* k : kids)
        freeObject(k);
    // The update lists and the start queue hold plain pointers, so they must let go before the
    // components are freed with their object.
    for (auto& c : o->components())
        unregisterComponent(c.get());
    uint32_t idx = o->sceneIndex_;
    if (idx < objects_.size() && objects_[idx].get() == o) {
        objects_[idx].reset();
        --liveObjects_;
    }
}

void SceneAccess::destroyNow(Scene& s, Object& o) {
    Ref<Object> alive(&o);
    ObjectAccess::markDestroyPending(o);
    // Disable callbacks first for the whole subtree, then destroy callbacks.
    std::vector<Ref<Object>> order;
    std::vector<Object*> stack{&o};
    while (!stack.empty()) {
        Object* at = stack.back();
        stack.pop_back();
        ObjectAccess::markDestroyPending(*at);
        order.push_back(Ref<Object>(at));
        for (Object* c : at->children())
            stack.push_back(c);
    }
    // Callbacks may destroy objects of this very subtree, hence the weak handles.
    for (auto& ref : order) {
        Object* at = ref.get();
        if (!at) continue;
        // The flag is cleared quietly because tearDown() deals with each component itself;
        // propagating would also send the callbacks down the tree.
        ObjectAccess::setActiveInSceneQuiet(*at, false);
        auto& comps = ObjectAccess::components(*at);
        for (size_t i = 0; i < comps.size(); ++i)
            ComponentAccess::tearDown(*comps[i]);
    }
    // A callback may have destroyed this same object through a nested call, which then did the
    // unlinking and freeing too.
    if (!alive) return;
    // Detach from the hierarchy, then free.
    if (Object* p = o.parent()) {
        auto& sib = ObjectAccess::children(*p);
        sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
    } else {
        s.removeRoot(&o);
    }
    s.freeObject(&o);
}

} // namespace tvx
