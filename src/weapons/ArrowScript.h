#pragma once
// An arrow: hurts whom it is aimed at directly and sticks where it lands. In
// a wall it becomes the wall's child and stays; pinned, it keeps no physics.
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "core/Target.h"
#include "platform/Component.h"
#include "platform/EventList.h"

class ArrowScript : public tvx::Component {
  public:
    int32_t Damage = 0;
    float timer = 0; // seconds after each switch-on until `destroy`
    std::string enemyTag;
    std::string playerTag;
    std::string wallTag;
    Tolvex::target _target = Tolvex::target::enemies;
    tvx::EventList onArrowImpact;

    void onEnable() override;
    void onDisable() override;
    void onContact(const tvx::Collision& c) override;

    // Switches the arrow off.
    void destroy();

    BOOST_DESCRIBE_CLASS(ArrowScript, (tvx::Component),
                         (Damage, timer, enemyTag, playerTag, wallTag, _target, onArrowImpact, destroy), (),
                         ())

  private:
    // Whom it struck takes its damage (core/DamageReceiver.h).
    void hurt(const tvx::Object& victim) const;
    void pin();
    bool pinned_ = false;
};
