#pragma once
// Pieces of the readers' messages that more than one codec words the same way.
#include <string>
#include <string_view>

#include "platform/FieldContext.h"

namespace tvx::detail {

// "\"name\"".
std::string inQuotes(std::string_view s);
// A number as written, else its kind ("a string", "null", ...).
std::string describeJson(const Json& j);

} // namespace tvx::detail
