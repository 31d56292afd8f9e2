#pragma once
// A pooled grenade that shows an electric field (its third child) for 3 s,
// then hides, bursts into an effect from its own pool and switches off. The
// field does whatever its own components do; the grenade itself hurts nothing.
#include <vector>

#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/EventList.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"

namespace Tolvex {

class ElectricFieldGrenade : public tvx::Component {
  public:
    static constexpr float kFieldSeconds = 3.0f;
    static constexpr size_t kFieldChild = 2;

    std::vector<tvx::Ref<tvx::Object>> booms; // burst effect templates
    bool extraBoom = false;
    int maxBooms = 0;
    tvx::EventList onGrenadeBlow;
    std::vector<tvx::Ref<tvx::Object>> boomPool;

    tvx::Ref<tvx::Object> t; // the effect pool's parent, "ElectricFieldGrenade"
    tvx::Ref<tvx::SpriteRenderer> sr;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;

    void Explode();

    BOOST_DESCRIBE_CLASS(ElectricFieldGrenade, (tvx::Component),
                         (booms, extraBoom, maxBooms, onGrenadeBlow, boomPool, Explode), (), ())
};

} // namespace Tolvex
