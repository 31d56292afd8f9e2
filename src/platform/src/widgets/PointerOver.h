#pragma once
// Whether a release happened over the widget that took the press (its own
// object or any child of it, such as its label).
#include "platform/Object.h"
#include "platform/PointerEvent.h"

namespace tvx::ui {

inline bool releasedOver(const PointerEvent& e, const Object& widget) {
    const Object* hovered = e.hovered.get();
    return hovered && (hovered == &widget || hovered->isDescendantOf(&widget));
}

} // namespace tvx::ui
