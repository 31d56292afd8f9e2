#pragma once
// Scene files are read by people and diffed in version control: short arrays and
// objects stay on one line, long ones get one element per line.
#include <string>

#include <nlohmann/json.hpp>

namespace tvx {

std::string prettyJson(const nlohmann::ordered_json& j);

} // namespace tvx
