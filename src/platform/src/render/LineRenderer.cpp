/*
 * Holds the points of a line and keeps it registered for drawing while the component is enabled.
 * Points are stored as given and turned into world positions only when worldPoint is asked.
 */
#include "platform/LineRenderer.h"

#include <string>

#include "platform/Log.h"
#include "platform/Object.h"
#include "render/RenderRegistry.h"

namespace tvx {

void LineRenderer::setPositionCount(int count) {
    // A negative count empties the line. Growing adds points at zero, shrinking drops the last
    // ones.
    positions.resize(size_t(count < 0 ? 0 : count), glm::vec3{0.0f});
}

void LineRenderer::setPosition(int index, glm::vec3 p) {
    if (index < 0 || index >= positionCount()) {
        log::info("LineRenderer on \"" + object().name() + "\": point " + std::to_string(index) +
                  " is outside its " + std::to_string(positionCount()) + " points");
        return;
    }
    positions[size_t(index)] = p;
}

glm::vec3 LineRenderer::getPosition(int index) const {
    // Unlike setPosition, a bad index is not logged here; worldPoint then works from the zero
    // point.
    if (index < 0 || index >= positionCount()) return glm::vec3{0.0f};
    return positions[size_t(index)];
}

void LineRenderer::setPositions(const std::vector<glm::vec3>& points) {
    positions = points;
}

glm::vec3 LineRenderer::worldPoint(int index) const {
    const glm::vec3 p = getPosition(index);
    return useWorldSpace ? p : object().transformPoint(p);
}

void LineRenderer::onEnable() {
    DrawableAccess::setKind(*this, detail::DrawKind::Line);
    registerDrawable();
}

void LineRenderer::onDisable() {
    unregisterDrawable();
}

} // namespace tvx
