#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>

#include "input/InputSystem.h"
#include "platform/Object.h"
#include "platform/Screen.h"

namespace tvx {

float Canvas::scaleFactor() const {
    if (worldSpace()) return 1.0f;
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) return 1.0f;
    const float logW = std::log2(float(Screen::width()) / referenceResolution.x);
    const float logH = std::log2(float(Screen::height()) / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logW + (logH - logW) * m);
}

Rect Canvas::rect() const {
    const float s = scaleFactor();
    return {0.0f, 0.0f, float(Screen::width()) / s, float(Screen::height()) / s};
}

// A scene with widgets must hear the pointers from its first frame, even if
// nothing in it polls input.
void Canvas::onEnable() {
    input::system();
}

void Canvas::applyLayout() const {
    if (worldSpace()) return;
    Object& o = object();
    const float s = scaleFactor();
    glm::vec3 scale{s, s, 1.0f};
    if (const Object* p = o.parent()) {
        const glm::vec3 ps = p->lossyScale();
        if (ps.x != 0.0f && ps.y != 0.0f) scale = {s / ps.x, s / ps.y, 1.0f};
    }
    if (o.localScale() != scale) o.setLocalScale(scale);
    if (o.position() != glm::vec3(0.0f)) o.setPosition(glm::vec3(0.0f));
}

} // namespace tvx
