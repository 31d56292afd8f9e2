#pragma once
// What ads_manger and show_ads share: interstitials and rewarded videos through
// the plugin. A rewarded video shown this way pays nothing; it only logs.
#include <string>

namespace Ads {

void showPluginInterstitial();
void showPluginRewarded();
// "Closed rewarded from: <advertiser> -> Completed True|False"
void logRewardedClosed(bool completed, const std::string& advertiser);

} // namespace Ads
