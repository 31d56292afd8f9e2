#pragma once
// Parsing a scene-side JSON document; any failure is reported with its line and column.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Reflection.h"

namespace tvx {

// The document, or nullopt after reporting "parse error at line L, column C: ..." to ctx.
std::optional<Json> parseJson(std::string_view text, ReadContext& ctx);

} // namespace tvx
