/*
 * Answers pointer questions for game code by passing them to the user-interface module.
 */
#include "platform/UI.h"

#include "input/InputSystem.h"
#include "widgets/UiSystem.h"

namespace tvx {

Object* Ui::raycast(glm::vec2 screenPoint) {
    return ui::system().raycast(screenPoint);
}
Object* Ui::pressedObject(int pointerId) {
    return ui::system().pressedObject(pointerId);
}

bool Ui::isPointerOverWidget(int pointerId) {
    // A press that began on a widget still counts after the pointer slides off it.
    if (ui::system().pressedOnWidget(pointerId)) return true;
    const PointerState* p = input::system().pointer(pointerId);
    return p && ui::system().raycast(p->position) != nullptr;
}

} // namespace tvx
