#pragma once
// Parsing JSON that comes from outside (scene, prefab, world, replay and settings
// files). The JSON library reports its failures as exceptions of several kinds
// (a syntax error, a number too large for a double, ...); here every one of them
// becomes one line that says where the problem is, so no reader lets one out.
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tvx {

// Arrays and objects nested deeper than this are refused: no file of ours comes
// near it, and copying or printing a document recurses once per level.
constexpr size_t kMaxJsonDepth = 512;

// The document, or nullopt with `problem` set to "parse error at line L, column
// C: <what is wrong>" (the same form for a syntax error, a number that overflows
// and nesting deeper than kMaxJsonDepth).
std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& problem);

// The message of an exception a reader caught, without the JSON library's
// "[json.exception.type_error.302] " numbering.
std::string exceptionText(const std::exception& e);

// "line L, column C" (both from 1) of a byte offset into `text`.
std::string textPlace(std::string_view text, size_t byte);

} // namespace tvx
