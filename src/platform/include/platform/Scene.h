#pragma once
// A scene owns its objects. The engine holds one current scene (the one that
// plays) and a hidden template store for prefab files; a scene loading in the
// background is built, inactive, in its own Scene until it is activated.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"

namespace tvx {

class Scene {
  public:
    explicit Scene(std::string name = "", int buildIndex = -1);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Tears every object down (onDisable, onDestroy) and frees it.
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // Where the scene was read from, relative to assets/ ("" for scenes made in code).
    const std::string& file() const { return file_; }
    void setFile(std::string f) { file_ = std::move(f); }

    // Creates an object in this scene. Objects of a scene that is not current
    // stay dormant (no callbacks) until the scene becomes current.
    Object* createObject(std::string name, Object* parent = nullptr);

    const std::vector<Object*>& roots() const { return roots_; }
    // Objects not yet freed (destroyImmediate frees at once, destroy at the sweep).
    size_t objectCount() const { return liveObjects_; }
    // Every object, in creation order.
    template <class F> void forEachObject(F&& f) const {
        for (auto& o : objects_)
            if (o) f(*o);
    }

    // First object named `name` (or a "Parent/Child" path from a root).
    Object* find(std::string_view nameOrPath, bool includeInactive = false) const;
    template <class T> T* findComponent(bool includeInactive = false) const;
    template <class T> void findComponents(std::vector<T*>& out, bool includeInactive = false) const;

    bool isCurrent() const;

  private:
    friend class Object;
    friend class Engine;
    friend struct SceneAccess;

    Object* newObject(std::string name);
    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    void addRoot(Object* o);
    void removeRoot(Object* o);
    void freeObject(Object* o);
    void compactLists();

    std::string name_;
    int buildIndex_ = -1;
    std::string file_;
    std::vector<std::unique_ptr<Object>> objects_; // null holes are compacted at sweep
    size_t liveObjects_ = 0;
    std::vector<Object*> roots_;
    // Components with each per-frame hook, in the order they joined.
    std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
    std::vector<Component*> startQueue_;
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    bool listsDirty_ = false;
    bool dormant_ = true;
    bool tearingDown_ = false;
};

template <class T> T* Scene::findComponent(bool includeInactive) const {
    for (auto& o : objects_) {
        if (!o || (!includeInactive && !o->activeInScene())) continue;
        if (auto* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <class T> void Scene::findComponents(std::vector<T*>& out, bool includeInactive) const {
    for (auto& o : objects_) {
        if (!o || (!includeInactive && !o->activeInScene())) continue;
        o->getComponents<T>(out);
    }
}

} // namespace tvx
