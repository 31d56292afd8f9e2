#pragma once
// A fire portal: the player stepping into its trigger leaves the level for
// the loader (scene 0), which opens the menu.
#include <boost/describe.hpp>

#include "platform/Component.h"

class FirePortal : public tvx::Component {
  public:
    static constexpr const char* kPlayerTag = "Player";
    static constexpr int kLoaderScene = 0;

    void onTrigger(tvx::Collider& other) override;

    BOOST_DESCRIBE_CLASS(FirePortal, (tvx::Component), (), (), ())
};
