#pragma once
// A zone that burns whatever stays in it: the flamethrower's searing light, the
// shocker's electric field. Every `interval` seconds while it is switched on,
// each object tagged for its target whose position lies inside the zone's own
// collider (the first circle or box on its object, trigger or not) takes
// `damage` through the one way to be hurt (core/DamageReceiver.h). The first
// burn comes on the frame the zone is switched on.
// A trigger alone cannot do this: the physics reports entries, never a stay,
// and an enemy standing in the light must keep burning.
#include <cstdint>
#include <string>

#include <boost/describe.hpp>

#include "core/Target.h"
#include "platform/Component.h"

namespace Tolvex {

class ZoneDamage : public tvx::Component {
  public:
    // Victims one burn can reach; more are left for the next burn.
    static constexpr int kMaxVictims = 32;

    int damage = 0;         // per burn, to each victim inside
    float interval = 0.25f; // game seconds between burns
    target _target = target::enemies;
    std::string enemyTag = "Enemy";
    std::string playerTag = "Player";
    int layers = -1; // layer mask searched for victims

    // Victims burned since the zone was made, one per victim per burn: what the
    // state dump reports.
    int hits = 0;

    void onEnable() override;
    void onUpdate() override;

    // One burn now, whatever the clock says.
    void Burn();

    BOOST_DESCRIBE_CLASS(ZoneDamage, (tvx::Component),
                         (damage, interval, _target, enemyTag, playerTag, layers, Burn), (), ())

  private:
    float untilBurn_ = 0;
    bool complained_ = false;
};

} // namespace Tolvex
