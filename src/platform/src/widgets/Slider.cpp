/*
 * Turns a press or drag into a value by where the pointer falls along the bar, and tells listeners
 * only when the clamped value changes.
 */
#include "platform/Slider.h"

#include "platform/Object.h"
#include "platform/PointerEvent.h"
#include "platform/UiRect.h"
#include "widgets/Fraction.h"

namespace tvx {

void Slider::setValue(float value) {
    const float v = ui::clampFraction(value);
    if (v == value_) return;
    value_ = v;
    onValueChanged.invoke(v);
}

void Slider::follow(const PointerEvent& e) {
    if (!interactable) return;
    const auto* r = getComponent<UiRect>();
    glm::vec2 local;
    if (!r || !r->screenPointToLocalPoint(e.position, local)) return;
    const Rect bar = r->rect();
    if (bar.width <= 0.0f) return;
    // With bar.x = -50 and width 200, local.x = 0 gives 0.25; drags past either end are clamped by
    // setValue.
    setValue((local.x - bar.x) / bar.width);
}

void Slider::onPointerDown(const PointerEvent& e) {
    follow(e);
}
void Slider::onPointerDrag(const PointerEvent& e) {
    follow(e);
}

} // namespace tvx
