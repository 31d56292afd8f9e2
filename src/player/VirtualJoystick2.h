#pragma once
// The on-screen aiming-and-firing stick. The weapon mount reads
// InputDirection2; the player's facing and the weapons read its knob's
// rectangle (GameManager::fRt).
#include "player/StickBase.h"

class VirtualJoystick2 : public StickBase {
  public:
    // x and y in the unit disc, z always 0; (0, 0, 0) while released.
    static inline glm::vec3 InputDirection2{0.0f};

    BOOST_DESCRIBE_CLASS(VirtualJoystick2, (StickBase), (), (), ())

  protected:
    void publish(glm::vec3 direction) override { InputDirection2 = direction; }
};
