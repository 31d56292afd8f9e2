#pragma once
// The keys that pause a game scene: Escape or the controller's Start opens the
// pausing panel of the ButtonController on the same object, and closes it
// again; the controller's B only closes it.
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "ui/ButtonController.h"

class PauseKey : public tvx::Component {
  public:
    std::vector<std::string> keys{"Escape", "Controller Start"};
    std::vector<std::string> closeKeys{"Controller B"};
    tvx::Ref<ButtonController> controller; // on the same object, found on the first frame

    void onStart() override;
    void onUpdate() override;

    BOOST_DESCRIBE_CLASS(PauseKey, (tvx::Component), (keys, closeKeys), (), ())
};
