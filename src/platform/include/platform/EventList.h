#pragma once
// Event lists: actions that designers bind in scene data and components only
// invoke. Each action names a target object, a component type on it and an
// operation that type declares, with an optional constant argument.
//
// Scene files write an event list as an array of actions:
//   [{"target": "Canvas/Panel", "component": "MenuButtons", "operation": "LoadScene", "argument": 2}]
// "argument" is an integer, a number with a fraction or exponent (float), true or
// false, a string, or {"object": "Path/To/Object"}; left out it means none. The
// component "Object" addresses the target object itself (operation "setActive"
// with a bool).
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/Value.h"

namespace tvx {

class Object;
struct ComponentType;

struct EventAction {
    Ref<Object> target;
    // The component type to call on the target; null addresses the object itself.
    const ComponentType* component = nullptr;
    std::string operation;
    Value argument;

    bool operator==(const EventAction&) const = default;
};

class EventList {
  public:
    std::vector<EventAction> actions;

    // Calls every action in order. A target that no longer exists, or that has no
    // component of the action's type, is skipped: play goes on.
    void invoke() const;

    // Adds an action after checking that the type is registered, declares the
    // operation and that the argument fits it. Returns false and fills `why` otherwise.
    bool add(Object* target, std::string_view componentType, std::string_view operation, Value argument = {},
             std::string* why = nullptr);

    bool empty() const { return actions.empty(); }
    size_t size() const { return actions.size(); }
    void clear() { actions.clear(); }

    bool operator==(const EventList&) const = default;
};

// Name used in scene files for actions on the object itself.
inline constexpr std::string_view kObjectActionTarget = "Object";

} // namespace tvx
