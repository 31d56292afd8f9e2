#pragma once
// What the movement stick and the aiming stick share: a touch inside the
// background becomes a direction in the unit disc, the knob follows it, and a
// release centres both. Each stick publishes the direction in its own static
// slot (VirtualJoystick::InputDirection, VirtualJoystick2::InputDirection2).
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Image.h"

namespace tvx {
struct PointerEvent;
}

class StickBase : public tvx::Component {
  public:
    tvx::Ref<tvx::Image> BackGroundImage; // the touch area; found on this object
    tvx::Ref<tvx::Image> joystickImage;   // the knob; the image on the first child
    // Floating sticks (a player preference): a press re-centres the stick
    // under the finger, and a release puts it back where the layout has it.
    static inline bool floating = false;

    void onStart() override;
    void onPointerDown(const tvx::PointerEvent& e) override;
    void onPointerDrag(const tvx::PointerEvent& e) override;
    void onPointerUp(const tvx::PointerEvent& e) override;
    // A stick switched off while held would otherwise keep steering.
    void onDisable() override;

    // The drag step for a pointer at `screenPoint`.
    void drag(glm::vec2 screenPoint);
    void release();

    BOOST_DESCRIBE_CLASS(StickBase, (tvx::Component), (BackGroundImage, joystickImage), (), ())

  protected:
    virtual void publish(glm::vec3 direction) = 0;

  private:
    bool moved_ = false;
    glm::vec2 home_{0.0f};
};
