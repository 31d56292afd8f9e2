/*
 * Invokes onClick when a pointer is released over the object, while interactable.
 */
#include "platform/Button.h"

#include "widgets/PointerOver.h"

namespace tvx {

void Button::press() {
    if (interactable) onClick.invoke();
}

void Button::onPointerUp(const PointerEvent& e) {
    if (ui::releasedOver(e, object())) press();
}

} // namespace tvx
