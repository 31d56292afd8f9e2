#pragma once
// Switches its own object off `time` seconds after each time it is switched on;
// a pooled object that carries it returns to its pool on its own.
#include <boost/describe.hpp>

#include "platform/Component.h"

class TimedDisable : public tvx::Component {
  public:
    float time = 0; // seconds

    void onEnable() override;
    void onDisable() override;
    void disable();

    BOOST_DESCRIBE_CLASS(TimedDisable, (tvx::Component), (time, disable), (), ())
};
