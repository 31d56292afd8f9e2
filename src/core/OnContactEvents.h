#pragma once
// Invokes an event list when its object knocks into something solid hard
// enough to be heard or seen (a grenade bouncing off a boulder, a crate
// hitting a wall), so scene data can give a bounce its sound or its dust
// without a component of its own. Slides and resting contacts stay quiet: a
// knock is measured along the contact normal, and knocks closer together than
// `interval` count once, so a body rattling in a corner is not a drum roll.
#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/EventList.h"

class OnContactEvents : public tvx::Component {
  public:
    float minSpeed = 20.0f; // world units a second along the contact normal, at least
    float interval = 0.1f;  // seconds from one knock's events to the next, at least
    tvx::EventList onContactEvents;

    void onEnable() override;
    void onContact(const tvx::Collision& collision) override;

    // How hard a contact knocks: the approach speed along its first normal
    // (the whole relative speed when it reports no point).
    static float knockSpeed(const tvx::Collision& collision);

    BOOST_DESCRIBE_CLASS(OnContactEvents, (tvx::Component), (minSpeed, interval, onContactEvents), (), ())

  private:
    double lastKnock_ = 0;
    bool knocked_ = false;
};
