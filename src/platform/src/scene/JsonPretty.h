#pragma once
// Scene files are read by people and diffed in version control: short arrays and
// objects stay on one line, long ones get one element per line.
#include <string>

#include <nlohmann/json.hpp>

namespace tvx {

std::string prettyJson(const nlohmann::ordered_json& j);
// The same value as it stands inside a document, its opening line already
// `indent` spaces in: no final newline.
std::string prettyJsonAt(const nlohmann::ordered_json& j, size_t indent);

} // namespace tvx
