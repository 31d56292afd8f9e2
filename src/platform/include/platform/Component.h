#pragma once
// Components: behaviour attached to a scene object.
//
// Lifecycle, as the engine runs it (each hook runs only if the type overrides it):
//   onCreate     once, when the object is first active in the scene (at creation,
//                scene load or its first activation). Components of a loading
//                scene run it in ascending type order (ComponentType::order),
//                then scene order, so a hub can publish itself before others read it.
//   onEnable     right after onCreate, and each time the component becomes enabled
//                while its object is active in the scene (setEnabled, setActive).
//   onStart      once, before the component's first onFixedUpdate or onUpdate.
//   onFixedUpdate  once per physics step, before the physics world steps.
//                Contacts, trigger entries and particle hits of that step are
//                delivered after the step, still inside the same step.
//   onUpdate     once per frame, after that frame's physics steps.
//                Routines and delayed calls resume after all onUpdate calls.
//   onLateUpdate once per frame, after routines and delayed calls.
//   onDisable    when the component or its object stops being enabled/active,
//                and before onDestroy of an enabled component.
//   onDestroy    when the object or component is swept at the end of the frame,
//                only for components whose onCreate ran.
// A pooled object switched on and off sees onCreate once, then onEnable and
// onDisable each time; onStart runs at its first frame of being enabled, once.
// Switching an object off stops the routines of its components; delayed calls
// stay scheduled (pooled objects cancel theirs in onDisable).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/Handle.h"
#include "platform/Value.h"

namespace tvx {

class Object;
class Component;
class Collider;
struct Collision;
struct PointerEvent;
class Routine;
class ReadContext;
class WriteContext;
class RefRemap;

enum Hook : uint32_t {
    HookCreate = 1u << 0,
    HookEnable = 1u << 1,
    HookDisable = 1u << 2,
    HookStart = 1u << 3,
    HookUpdate = 1u << 4,
    HookFixedUpdate = 1u << 5,
    HookLateUpdate = 1u << 6,
    HookDestroy = 1u << 7,
    // Any of onPointerDown, onPointerDrag, onPointerUp: the object takes pointers.
    HookPointer = 1u << 8,
};

enum class ArgKind { None, Int, Float, Bool, String, Object };

// An operation that scene data, buttons, messages and delayed calls may call by name.
struct Operation {
    std::string name;
    ArgKind arg = ArgKind::None;
    void (*call)(Component&, const Value&) = nullptr;
};

// A range a number field read from a file must lie in (platform/FieldLimit.h).
struct FieldLimit {
    // The member's name; a dotted path reaches into records ("shot.speed"), and
    // every element of a list or vector on the way, or at the end, is checked.
    std::string key;
    double lo = 0;
    double hi = 0;
    // The lower end itself is refused: a size must be more than 0.
    bool aboveLo = false;
};

// Everything the engine knows about one component class.
struct ComponentType {
    std::string name;
    int order = 0;
    uint32_t hooks = 0;
    bool registered = false;
    Component* (*create)() = nullptr;
    std::vector<Operation> operations;
    // Filled by registration (platform/Reflection.h), which knows the fields.
    void (*copyFields)(const Component& from, Component& to) = nullptr;
    void (*remapRefs)(Component& c, const RefRemap& remap) = nullptr;
    void (*readFields)(Component& c, const nlohmann::json& j, ReadContext& ctx) = nullptr;
    void (*writeFields)(const Component& c, nlohmann::json& j, WriteContext& ctx) = nullptr;
    // Ranges of its number fields that files must keep to (platform/FieldLimit.h).
    std::vector<FieldLimit> limits;

    const Operation* findOperation(std::string_view op) const;
};

using RoutineId = uint64_t;

class Component {
  public:
    using HandleBase = Component;

    Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object& object() const { return *object_; }
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyPending() const { return destroyPending_; }

    template <class T> T* getComponent() const;

    // Calls a declared operation of this component by name. Returns false (and
    // logs why) when the type has no such operation or the argument does not fit.
    // `op` and `arg` are read only before the operation runs (it gets a copy of
    // the argument), so they may live in data the operation changes.
    bool call(std::string_view op, const Value& arg = {});

    // Delayed calls of a named operation, on game time.
    void invoke(std::string_view op, float delaySeconds, const Value& arg = {});
    void cancelInvoke(std::string_view op);
    void cancelInvoke();
    bool isInvoking(std::string_view op) const;

    // Timed routines; see platform/Routine.h.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    uint32_t handleIndex() const { return handleIndex_; }

    // --- hooks (called by the engine only) ----------------------------------------
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDestroy() {}
    // Physics, after the step (platform/PhysicsWorld.h): a contact began between
    // solid shapes (normals point out of the other collider toward this one, see
    // platform/Collision.h), a trigger was entered, a particle of this object's
    // ParticleSystem hit an object.
    virtual void onContact(const Collision&) {}
    virtual void onTrigger(Collider&) {}
    virtual void onParticleHit(Object&) {}
    // User interface: pointer pressed on, dragged from, released from this object.
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onPointerDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}

    BOOST_DESCRIBE_CLASS(Component, (), (), (), ())

  private:
    friend class Object;
    friend class Engine;
    friend class Scene;
    friend struct ComponentAccess;
    template <class T> friend ComponentType& componentTypeOf();
    void bindType(const ComponentType& t) { type_ = &t; }

    Object* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    uint32_t handleIndex_ = 0;
    // Where this component sits in the scene's fixed, per-frame and late lists
    // and in the start queue, so leaving them costs no search.
    uint32_t listSlots_[3] = {0, 0, 0};
    uint32_t startSlot_ = 0;
    // The newest of this component's pending delayed calls in the scheduler,
    // so cancelling them costs no search through everyone's.
    uint32_t firstCall_ = UINT32_MAX;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false; // onEnable ran more recently than onDisable
    bool destroyPending_ = false;
};

namespace detail {

template <class T> constexpr uint32_t hookMask() {
    uint32_t m = 0;
    if (!std::is_same_v<decltype(&T::onCreate), void (Component::*)()>) m |= HookCreate;
    if (!std::is_same_v<decltype(&T::onEnable), void (Component::*)()>) m |= HookEnable;
    if (!std::is_same_v<decltype(&T::onDisable), void (Component::*)()>) m |= HookDisable;
    if (!std::is_same_v<decltype(&T::onStart), void (Component::*)()>) m |= HookStart;
    if (!std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>) m |= HookUpdate;
    if (!std::is_same_v<decltype(&T::onFixedUpdate), void (Component::*)()>) m |= HookFixedUpdate;
    if (!std::is_same_v<decltype(&T::onLateUpdate), void (Component::*)()>) m |= HookLateUpdate;
    if (!std::is_same_v<decltype(&T::onDestroy), void (Component::*)()>) m |= HookDestroy;
    using PointerHook = void (Component::*)(const PointerEvent&);
    if (!std::is_same_v<decltype(&T::onPointerDown), PointerHook> ||
        !std::is_same_v<decltype(&T::onPointerDrag), PointerHook> ||
        !std::is_same_v<decltype(&T::onPointerUp), PointerHook>)
        m |= HookPointer;
    return m;
}

template <class A> struct ArgTraits;
template <> struct ArgTraits<void> { static constexpr ArgKind kind = ArgKind::None; };
template <> struct ArgTraits<int> { static constexpr ArgKind kind = ArgKind::Int; };
template <> struct ArgTraits<float> { static constexpr ArgKind kind = ArgKind::Float; };
template <> struct ArgTraits<bool> { static constexpr ArgKind kind = ArgKind::Bool; };
template <> struct ArgTraits<std::string> { static constexpr ArgKind kind = ArgKind::String; };
template <> struct ArgTraits<Ref<Object>> { static constexpr ArgKind kind = ArgKind::Object; };

// Converts a call's argument to what the operation takes; int and float mix.
bool convertArg(const Value& v, ArgKind kind, Value& out);

template <class F> struct OpSignature { static constexpr bool callable = false; };
template <class C> struct OpSignature<void (C::*)()> {
    static constexpr bool callable = true;
    using Arg = void;
};
template <class C, class A> struct OpSignature<void (C::*)(A)> {
    using Arg = std::remove_cvref_t<A>;
    static constexpr bool callable = requires { ArgTraits<Arg>::kind; };
};

template <class T> void collectOperations(std::vector<Operation>& out) {
    using namespace boost::describe;
    using Fns = describe_members<T, mod_public | mod_function | mod_inherited>;
    boost::mp11::mp_for_each<Fns>([&](auto D) {
        using Desc = decltype(D);
        using Sig = OpSignature<std::remove_cv_t<decltype(Desc::pointer)>>;
        if constexpr (Sig::callable) {
            using Arg = typename Sig::Arg;
            Operation op;
            op.name = Desc::name;
            op.arg = ArgTraits<Arg>::kind;
            op.call = +[](Component& c, const Value& v) {
                auto& self = static_cast<T&>(c);
                if constexpr (std::is_void_v<Arg>) {
                    (self.*Desc::pointer)();
                } else {
                    (self.*Desc::pointer)(std::get<Arg>(v));
                }
            };
            out.push_back(std::move(op));
        }
    });
}

} // namespace detail

// The type record of T, built on first use. Registration adds the name and the
// field readers and writers (platform/Reflection.h).
template <class T> ComponentType& componentTypeOf() {
    // Never destroyed: components still alive when the program exits (an engine
    // torn down by static destructors) must find their kind where it was.
    static ComponentType& type = *new ComponentType([] {
        ComponentType t;
        t.name = typeid(T).name();
        t.hooks = detail::hookMask<T>();
        if constexpr (std::is_default_constructible_v<T>) t.create = +[]() -> Component* { return new T(); };
        if constexpr (boost::describe::has_describe_members<T>::value)
            detail::collectOperations<T>(t.operations);
        return t;
    }());
    return type;
}

} // namespace tvx
