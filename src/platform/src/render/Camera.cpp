/*
 * Maps between screen pixels and world units for an orthographic view and finds the main camera.
 * Cameras enter the shared render registry in onEnable and leave it in onDisable, and main()
 * searches that list. The conversions all rest on screenSize and pixelsPerUnit, so they follow the
 * display's current size.
 */
#include "platform/Camera.h"

#include <algorithm>

#include "platform/Display.h"
#include "platform/Object.h"
#include "render/RenderRegistry.h"

namespace tvx {

Camera* Camera::main() {
    auto& cams = detail::renderRegistry().cameras;
    // An active camera with the tag comes first; failing that, the active one enabled earliest.
    // With none active the result is null.
    for (Camera* c : cams)
        if (c->isActiveAndEnabled() && c->object().compareTag("MainCamera")) return c;
    for (Camera* c : cams)
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

glm::ivec2 Camera::screenSize() const {
    if (const Display* d = Display::current()) return d->screenSize();
    // Without a display the virtual size keeps the conversions usable.
    return {Display::kVirtualWidth, Display::kVirtualHeight};
}

int Camera::pixelWidth() const {
    return screenSize().x;
}
int Camera::pixelHeight() const {
    return screenSize().y;
}

float Camera::aspect() const {
    const glm::ivec2 s = screenSize();
    return s.y > 0 ? float(s.x) / float(s.y) : 1.0f;
}

float Camera::pixelsPerUnit() const {
    // A size of zero or less would divide by zero; such a camera sees a point.
    const float half = std::max(size, 1e-4f);
    // size is half the visible height: 5 units on 1080 pixels gives 108 pixels per unit.
    return float(screenSize().y) / (2.0f * half);
}

glm::vec3 Camera::screenToWorld(glm::vec3 screen) const {
    const glm::vec3 c = object().position();
    const glm::ivec2 s = screenSize();
    const float ppu = pixelsPerUnit();
    // Screen y grows the same way as world y, so (0, 0) lands on viewMin. At 1920 by 1080 and size
    // 5, x = 1068 lies one unit right of the camera. Screen z is a distance from the camera's z.
    return {c.x + (screen.x - s.x * 0.5f) / ppu, c.y + (screen.y - s.y * 0.5f) / ppu, c.z + screen.z};
}

glm::vec3 Camera::worldToScreen(glm::vec3 world) const {
    const glm::vec3 c = object().position();
    const glm::ivec2 s = screenSize();
    const float ppu = pixelsPerUnit();
    return {(world.x - c.x) * ppu + s.x * 0.5f, (world.y - c.y) * ppu + s.y * 0.5f, world.z - c.z};
}

glm::vec2 Camera::viewMin() const {
    const glm::vec3 c = object().position();
    const float half = std::max(size, 1e-4f);
    return {c.x - half * aspect(), c.y - half};
}

glm::vec2 Camera::viewMax() const {
    const glm::vec3 c = object().position();
    const float half = std::max(size, 1e-4f);
    return {c.x + half * aspect(), c.y + half};
}

void Camera::onEnable() {
    auto& cams = detail::renderRegistry().cameras;
    // The check keeps a camera from being listed twice.
    if (std::find(cams.begin(), cams.end(), this) == cams.end()) cams.push_back(this);
}

void Camera::onDisable() {
    auto& cams = detail::renderRegistry().cameras;
    // The list holds bare pointers, so a camera must be off it before it is destroyed.
    cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

} // namespace tvx
