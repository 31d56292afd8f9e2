/*
 * Adds the light to the shared registry while it is enabled. Removal moves the last light into the
 * gap and updates its stored index, so the list's order is not stable.
 */
#include "platform/PointLight.h"

#include "render/RenderRegistry.h"

namespace tvx {

void PointLight::onEnable() {
    auto& lights = detail::renderRegistry().lights;
    if (registryIndex_ >= 0) return;
    registryIndex_ = int(lights.size());
    lights.push_back(this);
}

void PointLight::onDisable() {
    auto& lights = detail::renderRegistry().lights;
    const size_t i = size_t(registryIndex_);
    if (registryIndex_ >= 0 && i < lights.size() && lights[i] == this) {
        lights[i] = lights.back();
        lights[i]->registryIndex_ = int(i);
        lights.pop_back();
    }
    registryIndex_ = -1;
}

} // namespace tvx
