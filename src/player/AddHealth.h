#pragma once
// A health pickup: touched by the player, it heals by `healthValue` and is gone.
// It works as a solid shape (a contact) and as a trigger, so a designer can let
// the player walk through it without a bump.
#include <string>

#include <boost/describe.hpp>

#include "platform/Component.h"

namespace tvx {
class Object;
}

class AddHealth : public tvx::Component {
  public:
    int healthValue = 0;
    std::string playerTag = "Player";

    void onContact(const tvx::Collision& collision) override;
    void onTrigger(tvx::Collider& other) override;

    BOOST_DESCRIBE_CLASS(AddHealth, (tvx::Component), (healthValue, playerTag), (), ())

  private:
    void touched(tvx::Object* other);
    bool used_ = false;
};
