#pragma once
// The on-screen fire button: held while a pointer is pressed on it. Weapons
// whose shoot trigger is the button read buttonDown.
#include <boost/describe.hpp>

#include "platform/Component.h"

class ShootButton : public tvx::Component {
  public:
    bool buttonDown = false;

    void onPointerDown(const tvx::PointerEvent&) override { buttonDown = true; }
    void onPointerUp(const tvx::PointerEvent&) override { buttonDown = false; }
    // Hidden while held (touch controls switched off) is not held.
    void onDisable() override { buttonDown = false; }

    BOOST_DESCRIBE_CLASS(ShootButton, (tvx::Component), (buttonDown), (), ())
};
