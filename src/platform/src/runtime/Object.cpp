/*
 * Implements the scene tree's nodes: their activation, parenting, transforms, components, copying
 * and destruction. Activation flows down from parent to child and wakes or puts to sleep the
 * components on the way. Local transforms are the stored truth, and world poses are caches checked
 * against version stamps gathered up the parent chain. Copies are built without callbacks, have
 * their references remapped, and are woken last. Destruction is handed to the owning scene, either
 * queued or at once.
 */
#include "platform/Object.h"

#include <algorithm>
#include <cassert>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RefRemap.h"
#include "platform/Scene.h"
#include "runtime/Access.h"
#include "runtime/Scheduler.h"

namespace tvx {
namespace {

// One counter serves all objects, so a new stamp is larger than every earlier one.
// transformVersion() relies on this when it takes the maximum along a parent chain.
uint64_t nextTransformVersion() {
    static uint64_t counter = 1;
    return ++counter;
}

glm::quat turnZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

// Measures where the rotated x axis points in the xy plane, so the result lies between -180 and
// 180: an angle set as 270 reads back as -90.
float zAngleOf(glm::quat q) {
    glm::vec3 r = q * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(r.y, r.x));
}

// Prefab files by name, kept for the process: a handful of files, each named by
// many copies.
const std::string* internFile(std::string_view file) {
    if (file.empty()) return nullptr;
    // The set is deliberately never freed, so the returned pointers stay valid during static
    // destruction too. Its nodes do not move on insertion, which lets objects hold plain pointers
    // into it.
    static auto& files = *new std::set<std::string, std::less<>>();
    auto it = files.find(file);
    if (it == files.end()) it = files.emplace(file).first;
    return &*it;
}

} // namespace

Object* Object::create(std::string name, Object* parent) {
    Scene& scene = parent && parent->scene_ ? *parent->scene_ : Engine::get().scene();
    return scene.createObject(std::move(name), parent);
}

Object::Object(Scene* scene, std::string name) : name_(std::move(name)), scene_(scene) {
    handleIndex_ = detail::handles().acquire(this);
}

Object::~Object() {
    // Components go first, so their destructors run while this object's handle slot is still held.
    components_.clear();
    detail::handles().release(handleIndex_);
}

const std::string& Object::prefabFile() const {
    static const std::string none;
    return prefabFile_ ? *prefabFile_ : none;
}

void Object::setPrefabFile(std::string_view file) {
    prefabFile_ = internFile(file);
}

void Object::setLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    layer_ = std::clamp(layer, 0, 31);
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to switch it off, so it counts as having an active one.
    propagateActive(parent_ ? parent_->activeInScene_ : true);
}

void Object::propagateActive(bool parentActiveInScene) {
    // Being active needs all of these at once: the object's own switch, an active parent, a scene
    // that is not dormant, and no pending destruction.
    const bool now = activeSelf_ && parentActiveInScene && scene_ && !scene_->dormant_ && !destroyPending_;
    // An unchanged state ends the walk here, because the children depend on this object only
    // through activeInScene_.
    if (now == activeInScene_) return;
    activeInScene_ = now;
    if (now) {
        // Indexing rather than iterators, with the size read anew each round, because a wake
        // callback may add components and so move the vector's storage.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!activeInScene_) break; // a callback switched us off again
            ComponentAccess::wake(*c);
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i)
            ComponentAccess::sleep(*components_[i]);
    }
    // Copy: callbacks may re-parent or add children.
    std::vector<Object*> kids = children_;
    // A child that a callback moved elsewhere is left to its new parent. The current
    // activeInScene_ is passed instead of `now`, since a callback may have changed it meanwhile.
    for (Object* child : kids)
        if (child->parent_ == this) child->propagateActive(activeInScene_);
}

void Object::setParent(Object* parent, bool keepWorld) {
    if (parent == parent_) return;
    // isDescendantOf() does not count the object itself, so self-parenting needs its own test.
    // Without this check a cycle would make the upward walks run forever.
    if (parent && (parent == this || parent->isDescendantOf(this))) {
        log::error("cannot parent \"" + name_ + "\" under its own descendant \"" + parent->name_ + "\"");
        return;
    }
    // The world pose must be read before the parent changes, because it is worked out through the
    // old parent.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else if (scene_) {
        scene_->removeRoot(this);
    }
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else if (scene_)
        scene_->addRoot(this);
    if (keepWorld) {
        // With the new parent in place, these setters convert the saved world values into its
        // local space.
        setPosition(wp);
        setRotation(wr);
        // Undoes the parent's scale per axis: a world scale of 6 under a parent scale of 2 gives a
        // local 3. An axis where the parent's scale is 0 cannot be divided out and takes the world
        // scale as it is.
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // Needed even when the local values stay the same, since a different parent means a different
    // world pose. The fresh stamp also outranks every stamp in the new chain.
    markTransformChanged();
    propagateActive(parent_ ? parent_->activeInScene_ : true);
}

// An object missing from the list also yields 0, the same answer as for the first sibling.
size_t Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots() : children_);
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : size_t(it - list.begin());
}

// Takes one name per step: "arm/hand" looks for a child "arm" here, then for "hand" below it. The
// first child with a matching name wins and there is no backtracking, so a same-named later
// sibling is not tried when the rest of the path fails.
Object* Object::findChild(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* c : at->children_)
            if (c->name_ == part && !c->destroyPending_) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // Only an empty path leaves `at` on this object, and that counts as not found.
    return const_cast<Object*>(at == this ? nullptr : at);
}

std::string Object::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool Object::isDescendantOf(const Object* ancestor) const {
    for (const Object* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

// --- transform -------------------------------------------------------------------

void Object::markTransformChanged() {
    localVersion_ = nextTransformVersion();
}

void Object::setLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    markTransformChanged();
}
void Object::setLocalRotation(glm::quat q) {
    localRotation_ = glm::normalize(q);
    markTransformChanged();
}
void Object::setLocalScale(glm::vec3 s) {
    localScale_ = s;
    markTransformChanged();
}

// Rebuilds the cached pose only when this object or an ancestor has changed since it was stored.
// The recursion refreshes outdated ancestors on the way, so a later query on a sibling finds their
// part done.
const Object::WorldPose& Object::worldPose() const {
    const uint64_t version = transformVersion();
    if (world_.version == version) return world_;
    // Read right to left: a point is scaled, then rotated, then moved.
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                        glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_) {
        const WorldPose& up = parent_->worldPose();
        world_.matrix = up.matrix * m;
        world_.rotation = up.rotation * localRotation_;
    } else {
        world_.matrix = m;
        world_.rotation = localRotation_;
    }
    // The inverse is computed only when worldToLocal() asks for it, so a new matrix just marks the
    // old one as outdated.
    world_.inverseReady = false;
    world_.version = version;
    return world_;
}

glm::mat4 Object::localToWorld() const {
    return worldPose().matrix;
}

glm::mat4 Object::worldToLocal() const {
    const WorldPose& pose = worldPose();
    if (!pose.inverseReady) {
        world_.inverse = glm::inverse(pose.matrix);
        world_.inverseReady = true;
    }
    return world_.inverse;
}

glm::vec3 Object::transformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Object::inverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Object::position() const {
    // The local position is expressed in the parent's space, so the parent's matrix alone is
    // enough and this object's own pose need not be built.
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Object::setPosition(glm::vec3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    markTransformChanged();
}

glm::quat Object::rotation() const {
    return parent_ ? parent_->worldPose().rotation * localRotation_ : localRotation_;
}

void Object::setRotation(glm::quat q) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left. Normalizing keeps rounding errors from building up over repeated sets.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    markTransformChanged();
}

// Multiplies scales axis by axis and ignores rotations in between, so under a rotated, unevenly
// scaled parent it only approximates the real world scale.
glm::vec3 Object::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

float Object::angle() const {
    return zAngleOf(rotation());
}
void Object::setAngle(float degrees) {
    setRotation(turnZ(degrees));
}
float Object::localAngle() const {
    return zAngleOf(localRotation_);
}
void Object::setLocalAngle(float degrees) {
    setLocalRotation(turnZ(degrees));
}

glm::vec3 Object::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Object::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}

// The newest stamp on the way to the root. With own stamp 5 and parent stamp 9 the result is 9;
// moving this object next stamps it 10 or more, so every change in the chain shows. The cost grows
// with depth, but a change never has to visit descendants.
uint64_t Object::transformVersion() const {
    uint64_t v = localVersion_;
    for (const Object* p = parent_; p; p = p->parent_)
        v = std::max(v, p->localVersion_);
    return v;
}

// --- components --------------------------------------------------------------------

Component* Object::addComponent(const ComponentType& type) {
    if (!type.create) {
        log::error("component type " + type.name + " cannot be created by name");
        return nullptr;
    }
    std::unique_ptr<Component> c(type.create());
    Component* raw = c.get();
    // The type must be bound before attaching, because the scene reads its hooks to choose the
    // update lists.
    raw->bindType(type);
    attachComponent(std::move(c));
    return raw;
}

void Object::attachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    // Registration comes before waking, so the component is already in its update lists when its
    // callbacks run.
    if (scene_) scene_->registerComponent(raw);
    if (activeInScene_) ComponentAccess::wake(*raw);
}

Component* Object::getComponent(const ComponentType& type) const {
    for (auto& c : components_)
        if (!c->destroyPending() && &c->type() == &type) return c.get();
    return nullptr;
}

// Returns how many components accepted the operation. The loop goes by index because a called
// operation may add components to this object.
int Object::send(std::string_view op, const Value& arg) {
    int taken = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyPending() || !c->type().findOperation(op)) continue;
        if (c->call(op, arg)) ++taken;
    }
    return taken;
}

int Object::broadcast(std::string_view op, const Value& arg) {
    if (!activeInScene_) return 0;
    // An operation may destroy this object or a child, so weak references are checked before
    // members are touched again.
    Ref<Object> self(this);
    int taken = send(op, arg);
    if (!self) return taken;
    std::vector<Object*> kids = children_;
    for (Object* child : kids) {
        Ref<Object> alive(child);
        if (alive && child->parent_ == this) taken += child->broadcast(op, arg);
    }
    return taken;
}

// --- copies and destruction ------------------------------------------------------------

namespace {

// `root` is the top of the copy: placed under the original (or one of its
// children), it must not be copied again into itself.
Object* copyTree(const Object& from, Object* parent, Scene& scene, RefRemap& remap,
                 std::vector<Component*>& made, const Object* root = nullptr) {
    Object* copy = SceneAccess::createDormant(scene, from.name(), parent);
    // The first call sets `root` and the recursion passes it down unchanged.
    if (!root) root = copy;
    copy->setTag(from.tag());
    copy->setLayer(from.layer());
    ObjectAccess::sharePrefabFile(*copy, from);
    // Set without propagation, so no callbacks run on a half-built copy.
    ObjectAccess::setActiveSelfQuiet(*copy, from.activeSelf());
    copy->setLocalPosition(from.localPosition());
    copy->setLocalRotation(from.localRotation());
    copy->setLocalScale(from.localScale());
    remap.add(&from, copy);
    for (auto& c : from.components()) {
        if (c->destroyPending()) continue;
        const ComponentType& type = c->type();
        // Types that cannot be created by name are left out of the copy.
        if (!type.create) continue;
        std::unique_ptr<Component> nc(type.create());
        ComponentAccess::bindType(*nc, type);
        if (type.copyFields) type.copyFields(*c, *nc);
        ComponentAccess::setEnabledQuiet(*nc, c->enabled());
        remap.add(c.get(), nc.get());
        made.push_back(nc.get());
        ObjectAccess::attachQuiet(*copy, std::move(nc));
    }
    for (Object* child : from.children())
        if (!child->destroyPending() && child != root) copyTree(*child, copy, scene, remap, made, root);
    return copy;
}

} // namespace

Object* instantiate(const Object& original, Object* parent) {
    Scene& scene = parent && parent->scene() ? *parent->scene() : Engine::get().scene();
    RefRemap remap;
    std::vector<Component*> made;
    Object* copy = copyTree(original, parent, scene, remap, made);
    // Runs only after the whole tree is copied: a component may refer to an object that comes
    // later in the tree, whose copy would not yet be in the map.
    for (Component* c : made)
        if (c->type().remapRefs) c->type().remapRefs(*c, remap);
    ObjectAccess::wakeTree(*copy);
    return copy;
}

Object* instantiate(const Object& original, glm::vec3 position, glm::quat rotation, Object* parent) {
    Scene& scene = parent && parent->scene() ? *parent->scene() : Engine::get().scene();
    RefRemap remap;
    std::vector<Component*> made;
    Object* copy = copyTree(original, parent, scene, remap, made);
    // The pose is given in world space and set before waking, so the first callbacks already see
    // the final place.
    copy->setPosition(position);
    copy->setRotation(rotation);
    for (Component* c : made)
        if (c->type().remapRefs) c->type().remapRefs(*c, remap);
    ObjectAccess::wakeTree(*copy);
    return copy;
}

// Only queues the object, so the pointer stays usable for the rest of the current callback.
// Repeated calls are ignored through the pending flag.
void destroy(Object* object) {
    if (!object || object->destroyPending()) return;
    if (Scene* s = object->scene()) SceneAccess::queueDestroy(*s, *object);
}

void destroy(Object* object, float delay) {
    if (!object) return;
    // A delay of zero or less joins the ordinary queue instead of waiting in the scheduler.
    if (delay <= 0.0f) return destroy(object);
    Engine::get().scheduler().destroyLater(*object, Time::time() + double(delay));
}

void destroyImmediate(Object* object) {
    if (!object) return;
    if (Scene* s = object->scene()) SceneAccess::destroyNow(*s, *object);
}

void destroy(Component* component) {
    if (!component || component->destroyPending()) return;
    if (Scene* s = component->object().scene()) SceneAccess::queueDestroy(*s, *component);
}

} // namespace tvx
