#pragma once
// The trail of markers the player leaves behind. Pursuing enemies steer toward
// the oldest marker rather than the player, so they follow the way the player
// went, around the walls the player walked around, a few moments behind.
//
// The markers are made once on the first frame and reused in a ring: the frame
// step retires the oldest marker exactly when the trail is full, and that
// marker is always the one the placing routine hands out next, so a marker
// still in the trail is never moved.
#include <deque>
#include <vector>

#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Routine.h"

class PlayersPath : public tvx::Component {
  public:
    std::deque<tvx::Ref<tvx::Object>> tir;       // active markers, oldest at the front
    tvx::Ref<tvx::Object> pref;                  // the marker template (an invisible point)
    float time = 0.5f;                           // seconds between two markers
    bool enablePath = true;                      // false stops the trail growing at the next check
    int queueMax = 0;                            // markers in the ring
    std::vector<tvx::Ref<tvx::Object>> pointers; // the ring, in creation order
    int y = 0;                                   // index in `pointers` of the next marker to place
    tvx::Ref<tvx::Object> playersPath;           // "Players Path", parent of every marker

    void onStart() override;
    void onUpdate() override;

    BOOST_DESCRIBE_CLASS(PlayersPath, (tvx::Component), (pref, time, enablePath, queueMax), (), ())

  private:
    tvx::Routine placeMarkers(float interval);
};
