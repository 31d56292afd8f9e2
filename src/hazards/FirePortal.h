#pragma once
// A fire portal: the player stepping into its trigger leaves the level for
// the loader (scene 0), which opens the menu, and the level's score is kept
// as the best when it beats it. A mode of play that leads the portals
// elsewhere (a run's floors, run/Run.h) takes the player first.
#include <boost/describe.hpp>

#include "platform/Component.h"

class FirePortal : public tvx::Component {
  public:
    static constexpr const char* kPlayerTag = "Player";
    static constexpr int kLoaderScene = 0;

    // Set by a mode that leads portals elsewhere: true when it took the player
    // (or kept a shut portal shut); false, or unset, leaves for the loader.
    static inline bool (*modeEntered)() = nullptr;

    void onTrigger(tvx::Collider& other) override;

    BOOST_DESCRIBE_CLASS(FirePortal, (tvx::Component), (), (), ())
};
