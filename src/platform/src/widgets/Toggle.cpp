/*
 * Flips a two-state widget when a press is released over it, keeping its graphic in step with the
 * state.
 */
#include "platform/Toggle.h"

#include "widgets/PointerOver.h"

namespace tvx {

void Toggle::showGraphic() const {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // State and graphic change first, so listeners already see the new value.
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(on);
}

void Toggle::onEnable() {
    showGraphic();
}

void Toggle::onPointerUp(const PointerEvent& e) {
    if (interactable && ui::releasedOver(e, object())) setIsOn(!isOn_);
}

} // namespace tvx
