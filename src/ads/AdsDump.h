#pragma once
// The state dump's "ads" member: the identifiers, the ad layer and the coins.
#include <nlohmann/json.hpp>

#include "platform/Scene.h"

namespace Tolvex {

nlohmann::ordered_json adsSection(const tvx::Scene& scene);

} // namespace Tolvex
