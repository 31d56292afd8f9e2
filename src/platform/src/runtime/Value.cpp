/*
 * Names the kind a Value holds and converts a Value to the kind an operation's argument needs. Int
 * and float convert into each other; other kinds must match, except that None takes any value and
 * Object also takes an empty one. When convertArg() returns false, out is untouched.
 */
#include "platform/Value.h"

#include "platform/Object.h"

namespace tvx {

const char* valueKindName(const Value& v) {
    // The case numbers are positions in the variant, so they must follow any change in the order
    // of its types.
    switch (v.index()) {
    case 0:
        return "none";
    case 1:
        return "int";
    case 2:
        return "float";
    case 3:
        return "bool";
    case 4:
        return "string";
    default:
        return "object";
    }
}

namespace detail {

bool convertArg(const Value& v, ArgKind kind, Value& out) {
    switch (kind) {
    case ArgKind::None:
        out = std::monostate{};
        return true;
    case ArgKind::Int:
        if (auto* i = std::get_if<int>(&v)) {
            out = *i;
            return true;
        }
        if (auto* f = std::get_if<float>(&v)) {
            // The cast cuts the fraction towards zero: 2.9 becomes 2 and -2.9 becomes -2.
            out = int(*f);
            return true;
        }
        return false;
    case ArgKind::Float:
        if (auto* f = std::get_if<float>(&v)) {
            out = *f;
            return true;
        }
        if (auto* i = std::get_if<int>(&v)) {
            out = float(*i);
            return true;
        }
        return false;
    case ArgKind::Bool:
        if (auto* b = std::get_if<bool>(&v)) {
            out = *b;
            return true;
        }
        return false;
    case ArgKind::String:
        if (auto* s = std::get_if<std::string>(&v)) {
            out = *s;
            return true;
        }
        return false;
    case ArgKind::Object:
        if (auto* o = std::get_if<Ref<Object>>(&v)) {
            out = *o;
            return true;
        }
        // An unbound object argument is a null reference, not a mismatch.
        if (std::holds_alternative<std::monostate>(v)) {
            out = Ref<Object>{};
            return true;
        }
        return false;
    }
    return false;
}

} // namespace detail
} // namespace tvx
