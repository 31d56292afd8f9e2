#pragma once
// Starts the ads plugin and keeps a standard banner at the bottom of the
// screen; interstitials and rewarded videos on request (buttons).
#include <string>

#include <boost/describe.hpp>

#include "platform/Component.h"

class ads_manger : public tvx::Component {
  public:
    void onStart() override;
    void onDestroy() override;

    void showinter();
    void showreword();
    void CompleteMethod(bool completed, std::string advertiser);

    BOOST_DESCRIBE_CLASS(ads_manger, (tvx::Component), (showinter, showreword), (), ())
};
