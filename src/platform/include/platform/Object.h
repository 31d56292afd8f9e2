#pragma once
// Scene objects: a name, a tag, a layer, activation, a place in the hierarchy,
// a transform and a list of components.
//
// Activation: an object is active in the scene only when it and every parent
// are active. Components see onEnable/onDisable when that combined state flips.
//
// Transform: local position, rotation and scale relative to the parent; the
// world values are derived from the parent chain on request. The game plays in
// the plane z = 0 and turns about z, so angle helpers are in degrees about z.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Handle.h"
#include "platform/Value.h"

namespace tvx {

class Component;
class Scene;
struct ComponentType;

class Object {
  public:
    using HandleBase = Object;

    // Creates an empty, active object in the current scene, under parent when given.
    static Object* create(std::string name, Object* parent = nullptr);

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer); // 0 to 31

    bool activeSelf() const { return activeSelf_; }
    bool activeInScene() const { return activeInScene_; }
    void setActive(bool active);

    // Marked by destroy(); the object still answers until the end-of-frame sweep.
    bool destroyPending() const { return destroyPending_; }

    Object* parent() const { return parent_; }
    // keepWorld: keep the world transform (the usual choice when re-parenting
    // live objects); otherwise keep the local values.
    void setParent(Object* parent, bool keepWorld = true);
    const std::vector<Object*>& children() const { return children_; }
    size_t siblingIndex() const;
    // A descendant by a slash-separated path of names ("Canvas/Sticks/Fire").
    Object* findChild(std::string_view path) const;
    // "Parent/Child" from the scene root.
    std::string path() const;
    bool isDescendantOf(const Object* ancestor) const;

    // The prefab file (relative to assets/) this object stands for, so a copy
    // still tells which template it came from: the root of a prefab's template
    // holds its file, an object a scene file writes as a prefab instance holds
    // the instance's file, and instantiate() gives each copy its original's.
    // "" for the rest (a prefab's children, objects made in code or written out
    // in full). Scene files do not store it: a saved scene writes each object in
    // full, so it loads back without one.
    const std::string& prefabFile() const;
    void setPrefabFile(std::string_view file);

    // --- transform -------------------------------------------------------------
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 p);
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat q);
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 s);

    glm::vec3 position() const;
    void setPosition(glm::vec3 p);
    glm::quat rotation() const;
    void setRotation(glm::quat q);
    glm::vec3 lossyScale() const;
    // Turn about z in degrees, world and local.
    float angle() const;
    void setAngle(float degrees);
    float localAngle() const;
    void setLocalAngle(float degrees);

    glm::vec3 up() const;    // world direction of local +y
    glm::vec3 right() const; // world direction of local +x
    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;
    // Bumped whenever this object's or any parent's transform changes; lets
    // renderers and bodies skip unchanged objects.
    uint64_t transformVersion() const;

    // --- components ------------------------------------------------------------
    template <class T, class... Args> T* addComponent(Args&&... args);
    Component* addComponent(const ComponentType& type);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T> T* getComponent() const;
    template <class T> void getComponents(std::vector<T*>& out) const;
    // This object first, then descendants depth-first in child order.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This object first, then each parent upward.
    template <class T> T* getComponentInParent() const;
    Component* getComponent(const ComponentType& type) const;

    // Calls operation `op` on every component of this object and of each active
    // descendant that declares it. Inactive objects do not take messages.
    // Returns how many components took it.
    int broadcast(std::string_view op, const Value& arg = {});
    // The same, on this object's components only.
    int send(std::string_view op, const Value& arg = {});

    Scene* scene() const { return scene_; }
    uint32_t handleIndex() const { return handleIndex_; }

  private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend struct ObjectAccess;
    explicit Object(Scene* scene, std::string name);

    void attachComponent(std::unique_ptr<Component> c);
    void propagateActive(bool parentActiveInScene);
    void markTransformChanged();
    // The world pose, computed again only when this object's or a parent's
    // transform version moved past the one it was computed at.
    struct WorldPose {
        uint64_t version = 0;
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::mat4 inverse{1.0f};
        bool inverseReady = false;
    };
    const WorldPose& worldPose() const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInScene_ = false;
    bool destroyPending_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    const std::string* prefabFile_ = nullptr; // interned: copies share it, and there are few files
    uint32_t handleIndex_ = 0;
    uint32_t sceneIndex_ = 0;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    uint64_t localVersion_ = 1;
    mutable WorldPose world_;
};

// Copies a template (a prefab or any live object) with its children and
// components. References inside the copied tree point into the copy. The copy
// goes into the current scene, under parent when given, and is active when the
// template is.
Object* instantiate(const Object& original, Object* parent = nullptr);
Object* instantiate(const Object& original, glm::vec3 position, glm::quat rotation, Object* parent = nullptr);

// Marks the object (and its subtree) for removal at the end of this frame.
void destroy(Object* object);
// Removes the object after `delay` seconds of game time.
void destroy(Object* object, float delay);
// Removes the object now (edit-time tools; never from inside iteration).
void destroyImmediate(Object* object);
void destroy(Component* component);

} // namespace tvx

#include "platform/Component.h"

namespace tvx {

template <class T, class... Args> T* Object::addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    raw->bindType(componentTypeOf<T>());
    attachComponent(std::move(owned));
    return raw;
}

template <class T> T* Object::getComponent() const {
    for (auto& c : components_)
        if (!c->destroyPending())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> void Object::getComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
        if (!c->destroyPending())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T> T* Object::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInScene_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Object* child : children_)
        if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> void Object::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInScene_) return;
    getComponents<T>(out);
    for (Object* child : children_)
        child->getComponentsInChildren<T>(out, includeInactive);
}

template <class T> T* Component::getComponent() const {
    return object_->getComponent<T>();
}

template <class T> T* Object::getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

} // namespace tvx
