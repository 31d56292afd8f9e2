#pragma once
// A short-lived damage zone (burning ground, an electric field): every enemy
// that walks into its trigger takes `damage` once per entry, and the zone
// removes itself `Time` seconds after its first frame.
#include <string>

#include <boost/describe.hpp>

#include "platform/Component.h"

namespace Tolvex {

class OnTriggerDamage : public tvx::Component {
  public:
    float Time = 0;                 // seconds the zone lives, from its first frame
    int damage = 0;                 // per entry
    std::string enemyTag = "Enemy"; // only objects with this tag are hurt

    void onUpdate() override;
    void onTrigger(tvx::Collider& other) override;

    BOOST_DESCRIBE_CLASS(OnTriggerDamage, (tvx::Component), (Time, damage, enemyTag), (), ())

  private:
    // Asking again every frame would only stack requests behind the first one,
    // which is the one that counts.
    bool removalAsked_ = false;
};

} // namespace Tolvex
