#pragma once
// An interstitial now and then when the player dies: at the first death of the
// process and every `every`-th one after it, through the show_ads on the same
// object. The player's
// onPlayerDies list calls PlayerDied; that list runs every frame while the
// player lies dead, and the scene reloads after, so one scene counts one death.
#include <boost/describe.hpp>

#include "platform/Component.h"

class DeathInterstitial : public tvx::Component {
  public:
    int every = 3; // deaths from one interstitial to the next

    // Deaths so far, across scene reloads.
    static inline int deaths = 0;

    void PlayerDied();

    BOOST_DESCRIBE_CLASS(DeathInterstitial, (tvx::Component), (every, PlayerDied), (), ())

  private:
    bool counted_ = false;
};
