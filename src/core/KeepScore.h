#pragma once
// Stores the running score under "Score" whenever it changes (through the
// ScoreManager on the same object), so a kill's points outlive the scene: a
// level loaded again after the player's death, or the next level, reads them
// back. The selection menu erases them with every other stored setting.
#include <boost/describe.hpp>

#include "core/ScoreManager.h"
#include "platform/Component.h"
#include "platform/Handle.h"

class KeepScore : public tvx::Component {
  public:
    tvx::Ref<ScoreManager> manager; // on the same object, found on the first frame
    int stored = 0;                 // the score last stored

    void onStart() override;
    void onLateUpdate() override;

    BOOST_DESCRIBE_CLASS(KeepScore, (tvx::Component), (), (), ())
};
