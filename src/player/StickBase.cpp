/*
 * Turns a pointer held on the stick's background into a direction, passes it to publish and moves
 * the knob to match. A floating stick first shifts its background under the press. Pointer up and
 * disabling both end in release, which publishes zero and undoes the shift.
 */
#include "player/StickBase.h"

#include "platform/Object.h"
#include "platform/PointerEvent.h"
#include "platform/UiRect.h"
#include "player/StickDrag.h"

void StickBase::onStart() {
    BackGroundImage = getComponent<tvx::Image>();
    joystickImage = nullptr;
    if (!object().children().empty()) joystickImage = object().children().front()->getComponent<tvx::Image>();
    publish(glm::vec3(0.0f));
}

void StickBase::onPointerDown(const tvx::PointerEvent& e) {
    tvx::Image* background = BackGroundImage.get();
    tvx::UiRect* area = background ? background->getComponent<tvx::UiRect>() : nullptr;
    glm::vec2 local;
    if (floating && area && area->screenPointToLocalPoint(e.position, local)) {
        // Saved only on the first shift, so a second press before release cannot record the
        // shifted place as home.
        if (!moved_) home_ = area->anchoredPosition;
        moved_ = true;
        // Local points are measured from the pivot. With pivot (0, 0) and size 200 x 200 the
        // centre is (100, 100), so a press at (150, 100) moves the area by (50, 0).
        const glm::vec2 centre = (glm::vec2(0.5f) - area->pivot) * area->size();
        area->anchoredPosition += local - centre;
    }
    drag(e.position);
}
void StickBase::onPointerDrag(const tvx::PointerEvent& e) {
    drag(e.position);
}
void StickBase::onPointerUp(const tvx::PointerEvent&) {
    release();
}

void StickBase::onDisable() {
    // A stick hidden while held would otherwise leave its last direction published.
    release();
}

void StickBase::drag(glm::vec2 screenPoint) {
    tvx::Image* background = BackGroundImage.get();
    tvx::UiRect* area = background ? background->getComponent<tvx::UiRect>() : nullptr;
    if (!area) return;
    glm::vec2 local;
    if (!area->screenPointToLocalPoint(screenPoint, local)) return;
    const glm::vec2 size = area->size();
    const glm::vec3 direction = StickDrag::direction(local, size, area->pivot);
    publish(direction);
    if (tvx::Image* knob = joystickImage.get())
        if (tvx::UiRect* knobRect = knob->getComponent<tvx::UiRect>())
            knobRect->anchoredPosition = StickDrag::knobPosition(direction, size);
}

void StickBase::release() {
    publish(glm::vec3(0.0f));
    if (moved_)
        if (tvx::Image* background = BackGroundImage.get())
            if (tvx::UiRect* area = background->getComponent<tvx::UiRect>()) area->anchoredPosition = home_;
    moved_ = false;
    if (tvx::Image* knob = joystickImage.get())
        if (tvx::UiRect* knobRect = knob->getComponent<tvx::UiRect>()) knobRect->anchoredPosition = {0, 0};
}
