/*
 * Runs lists of actions, each calling a named operation on a target object or on one of its
 * components, and reads and writes such lists as JSON. add() and the codec's read() check the
 * operation and its argument with operationKind() and argumentFits() before an action enters a
 * list; invoke() quietly skips an action whose target or component it cannot find. An action
 * without a component type means the object itself, whose one operation is setActive.
 */
#include "platform/EventList.h"

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Reflection.h"

namespace tvx {

namespace {

constexpr std::string_view kSetActive = "setActive";

const char* argKindName(ArgKind k) {
    switch (k) {
    case ArgKind::None:
        return "no argument";
    case ArgKind::Int:
        return "an int";
    case ArgKind::Float:
        return "a float";
    case ArgKind::Bool:
        return "a bool";
    case ArgKind::String:
        return "a string";
    case ArgKind::Object:
        return "an object";
    }
    return "?";
}

// The case numbers follow the order of the types in Value, as in valueKindName(); the wording is
// made to follow "not" in the message of argumentFits().
const char* valueName(const Value& v) {
    switch (v.index()) {
    case 0:
        return "no argument";
    case 1:
        return "an int";
    case 2:
        return "a float";
    case 3:
        return "a bool";
    case 4:
        return "a string";
    default:
        return "an object";
    }
}

// The argument kind an action's operation takes, or false with the reason.
bool operationKind(const ComponentType* type, std::string_view component, std::string_view operation,
                   ArgKind& kind, std::string& why) {
    // A null type stands for the object itself, so callers must rule out an unknown type name
    // before they get here.
    if (!type) {
        if (operation == kSetActive) {
            kind = ArgKind::Bool;
            return true;
        }
        why =
            "the object itself has only the operation \"setActive\", not \"" + std::string(operation) + "\"";
        return false;
    }
    if (const Operation* op = type->findOperation(operation)) {
        kind = op->arg;
        return true;
    }
    std::vector<std::string_view> names;
    for (const auto& op : type->operations)
        names.push_back(op.name);
    why = std::string(component) + " has no operation \"" + std::string(operation) + "\"";
    std::string guess = closestMatch(operation, names);
    if (!guess.empty()) why += " (did you mean \"" + guess + "\"?)";
    return false;
}

bool argumentFits(ArgKind kind, const Value& v, std::string_view operation, std::string& why) {
    Value converted;
    // convertArg() accepts any value for None, so that kind is tested here: an operation without
    // an argument must be given none. The converted value is thrown away and only the answer
    // counts; an int 3 fits a float operation, a string does not.
    const bool fits = kind == ArgKind::None ? std::holds_alternative<std::monostate>(v)
                                            : detail::convertArg(v, kind, converted);
    if (fits) return true;
    why = std::string(operation) + " takes " + argKindName(kind) + ", not " + valueName(v);
    return false;
}

// Matches the exact type, by the address of its ComponentType, and returns the first one found; a
// component waiting to be destroyed is passed over.
Component* componentOf(Object& o, const ComponentType* type) {
    for (const auto& c : o.components())
        if (&c->type() == type && !c->destroyPending()) return c.get();
    return nullptr;
}

} // namespace

void EventList::invoke() const {
    // By index: an action may change this very list. Each action is read in
    // place: its target, operation and argument are all taken (the argument
    // converted into a value of the call's own) before the operation runs, so
    // nothing here reads the action once game code could have changed the list.
    for (size_t i = 0; i < actions.size(); ++i) {
        const EventAction& action = actions[i];
        Object* target = action.target.get();
        if (!target) continue;
        if (!action.component) {
            if (action.operation == kSetActive)
                if (const bool* on = std::get_if<bool>(&action.argument)) target->setActive(*on);
            continue;
        }
        // The component is looked up on every run and not stored, so one replaced by another of
        // the same type is still found.
        if (Component* c = componentOf(*target, action.component)) c->call(action.operation, action.argument);
    }
}

// Unlike read(), this does not check that the target has the component, so an action may be added
// before its component is; invoke() looks for it when it runs. The argument is stored as given:
// 2.5 for an int operation stays a float in the list. why may be null and is written only on
// failure.
bool EventList::add(Object* target, std::string_view componentType, std::string_view operation,
                    Value argument, std::string* why) {
    std::string reason;
    const ComponentType* type = nullptr;
    if (componentType != kObjectActionTarget) {
        type = findComponentType(componentType);
        if (!type) reason = "unknown component type \"" + std::string(componentType) + "\"";
    }
    ArgKind kind = ArgKind::None;
    // The reason is tested first because an unknown type also leaves type null, and
    // operationKind() would then take it for the object itself and accept "setActive".
    if (reason.empty() && operationKind(type, componentType, operation, kind, reason) &&
        argumentFits(kind, argument, operation, reason)) {
        actions.push_back({target, type, std::string(operation), std::move(argument)});
        return true;
    }
    if (why) *why = reason;
    return false;
}

// Builds a new list and moves it in at the end, so a value that is not an array leaves list as it
// was. An action with an error is left out while the others are kept. The target's components must
// already exist, since the last check looks for them.
void FieldCodec<EventList>::read(EventList& list, const Json& j, ReadContext& ctx) {
    if (!j.is_array()) {
        ctx.expected("an array of actions", j);
        return;
    }
    static const std::vector<std::string_view> keys = {"target", "component", "operation", "argument"};
    EventList out;
    for (size_t i = 0; i < j.size(); ++i) {
        ReadContext::Scope s(ctx, i);
        const Json& a = j[i];
        if (!a.is_object()) {
            ctx.expected("an action {\"target\", \"component\", \"operation\"}", a);
            continue;
        }
        // Compared again once the fields are read, to see whether this action had a mistake.
        // Reading goes on after the first one, so one pass can report several.
        const size_t before = ctx.errorCount();
        for (auto it = a.begin(); it != a.end(); ++it)
            if (std::find(keys.begin(), keys.end(), std::string_view(it.key())) == keys.end()) {
                ReadContext::Scope k(ctx, it.key());
                ctx.unknownField(it.key(), "an action", keys);
            }
        EventAction action;
        if (auto t = a.find("target"); t != a.end() && !t->is_null()) {
            ReadContext::Scope k(ctx, "target");
            action.target = ctx.resolveObject(*t);
        }
        std::string component;
        if (auto c = a.find("component"); c == a.end()) {
            ctx.error("an action needs a \"component\" (a type name, or \"Object\")");
        } else {
            ReadContext::Scope k(ctx, "component");
            readValue(component, *c, ctx);
            if (c->is_string() && component != kObjectActionTarget) {
                action.component = findComponentType(component);
                if (!action.component) {
                    std::vector<std::string_view> names;
                    for (const ComponentType* t : componentTypes())
                        names.push_back(t->name);
                    std::string msg = "unknown component type \"" + component + "\"";
                    std::string guess = closestMatch(component, names);
                    if (!guess.empty()) msg += " (did you mean \"" + guess + "\"?)";
                    ctx.error(msg);
                }
            }
        }
        if (auto o = a.find("operation"); o == a.end()) {
            ctx.error("an action needs an \"operation\"");
        } else {
            ReadContext::Scope k(ctx, "operation");
            readValue(action.operation, *o, ctx);
        }
        if (auto arg = a.find("argument"); arg != a.end()) {
            ReadContext::Scope k(ctx, "argument");
            const Json& v = *arg;
            if (v.is_boolean()) {
                action.argument = v.get<bool>();
            } else if (v.is_number_integer() || v.is_number_unsigned()) {
                // The limits go with a 64-bit n so that a number such as 3000000000 can be turned
                // down instead of being changed by the cast to int.
                long long n = 0;
                bool ok = false;
                detail::readIntegerValue(n, INT32_MIN, INT32_MAX, v, ctx, ok);
                if (ok) action.argument = int(n);
            } else if (v.is_number_float()) {
                double d = 0;
                bool ok = false;
                detail::readFloatValue(d, v, ctx, ok);
                if (ok) action.argument = float(d);
            } else if (v.is_string()) {
                action.argument = v.get<std::string>();
            } else if (v.is_object() && v.size() == 1 && v.contains("object")) {
                // {"object": null} gives a null reference, which still counts as an object
                // argument; a plain null leaves the action as if the key were missing.
                const Json& ref = v["object"];
                ReadContext::Scope ok(ctx, "object");
                Ref<Object> r;
                if (!ref.is_null()) r = ctx.resolveObject(ref);
                action.argument = r;
            } else if (!v.is_null()) {
                ctx.expected("an int, a float, true or false, a string or {\"object\": path}", v);
            }
        }
        if (ctx.errorCount() != before) continue;

        std::string why;
        ArgKind kind = ArgKind::None;
        {
            // The inner block ends this scope before the argument is checked; otherwise an
            // argument error would be placed under "operation".
            ReadContext::Scope k(ctx, "operation");
            if (!operationKind(action.component, component, action.operation, kind, why)) {
                ctx.error(why);
                continue;
            }
        }
        if (!argumentFits(kind, action.argument, action.operation, why)) {
            ReadContext::Scope k(ctx, "argument");
            ctx.error(why);
            continue;
        }
        // Only a target that was resolved is checked; an action with a null one is kept, and
        // invoke() skips it.
        if (Object* t = action.target.get(); t && action.component && !componentOf(*t, action.component)) {
            ReadContext::Scope k(ctx, "target");
            // Built piece by piece: GCC 12 warns falsely on a literal plus a temporary.
            std::string msg = "\"";
            msg += a["target"].get<std::string>();
            msg += "\" has no ";
            msg += component;
            msg += " component";
            ctx.error(msg);
            continue;
        }
        out.actions.push_back(std::move(action));
    }
    list = std::move(out);
}

void FieldCodec<EventList>::write(const EventList& list, Json& out, WriteContext& ctx) {
    out = Json::array();
    size_t i = 0;
    for (const EventAction& a : list.actions) {
        WriteContext::PathScope s(ctx, i++);
        Json action = Json::object();
        {
            WriteContext::PathScope k(ctx, "target");
            action["target"] = ctx.objectRef(a.target.get());
        }
        action["component"] = a.component ? a.component->name : std::string(kObjectActionTarget);
        action["operation"] = a.operation;
        // The JSON form must lead read() back to the same kind: bool, int and string are plain
        // values, an object reference is wrapped under "object" to tell it from those, and without
        // an argument the key is left out.
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                } else if constexpr (std::is_same_v<V, float>) {
                    // Written with a fraction (2.0), so it reads back as a float, not an int.
                    action["argument"] = jsonFloat(v);
                } else if constexpr (std::is_same_v<V, Ref<Object>>) {
                    WriteContext::PathScope k(ctx, "argument");
                    action["argument"] = Json{{"object", ctx.objectRef(v.get())}};
                } else {
                    action["argument"] = v;
                }
            },
            a.argument);
        out.push_back(std::move(action));
    }
}

// An argument can hold an object reference just as the target does, so both are remapped; other
// kinds of argument stay as they are.
void FieldCodec<EventList>::remap(EventList& list, const RefRemap& remap) {
    for (EventAction& a : list.actions) {
        remap.remap(a.target);
        if (auto* r = std::get_if<Ref<Object>>(&a.argument)) remap.remap(*r);
    }
}

} // namespace tvx
