#pragma once
// The one argument that messages, delayed calls and event-list actions carry.
#include <string>
#include <variant>

#include "platform/Handle.h"

namespace tvx {

class Object;

using Value = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;

// "none", "int", ... for messages that explain a mismatch.
const char* valueKindName(const Value& v);

} // namespace tvx
