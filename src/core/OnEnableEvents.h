#pragma once
// Invokes an event list each time its object is switched on, so scene data can
// call another component's operations as an object appears (an explosion
// shaking the camera, say) without a component of its own for it.
#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/EventList.h"

class OnEnableEvents : public tvx::Component {
  public:
    tvx::EventList onEnableEvents;

    void onEnable() override;

    BOOST_DESCRIBE_CLASS(OnEnableEvents, (tvx::Component), (onEnableEvents), (), ())
};
