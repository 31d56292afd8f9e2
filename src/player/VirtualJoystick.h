#pragma once
// The on-screen movement stick. The player's movement and the camera's
// look-ahead read InputDirection while touch controls are on.
#include "player/StickBase.h"

class VirtualJoystick : public StickBase {
  public:
    // x and y in the unit disc, z always 0; (0, 0, 0) while released.
    static inline glm::vec3 InputDirection{0.0f};

    BOOST_DESCRIBE_CLASS(VirtualJoystick, (StickBase), (), (), ())

  protected:
    void publish(glm::vec3 direction) override { InputDirection = direction; }
};
