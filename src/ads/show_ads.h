#pragma once
// ads_manger without the banner: starts the ads plugin, and shows
// interstitials and rewarded videos on request (buttons, event lists).
#include <string>

#include <boost/describe.hpp>

#include "platform/Component.h"

class show_ads : public tvx::Component {
  public:
    void onStart() override;

    void showinter();
    void showreword();
    void CompleteMethod(bool completed, std::string advertiser);

    BOOST_DESCRIBE_CLASS(show_ads, (tvx::Component), (showinter, showreword), (), ())
};
