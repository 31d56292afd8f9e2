#pragma once
// Removes its own object `delay` seconds of game time after its first frame.
#include <boost/describe.hpp>

#include "platform/Component.h"

class TimedDestroy : public tvx::Component {
  public:
    float delay = 0; // seconds

    void onStart() override;

    BOOST_DESCRIBE_CLASS(TimedDestroy, (tvx::Component), (delay), (), ())
};
