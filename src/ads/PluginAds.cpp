/*
 * Passes requests on to the plugin, with logRewardedClosed as the rewarded video's callback, so
 * its outcome goes to the log.
 */
#include "ads/PluginAds.h"

#include "platform/AdsPlugin.h"
#include "platform/Log.h"

namespace Ads {

void showPluginInterstitial() {
    tvx::ads::AdsPlugin::showInterstitial();
}

void showPluginRewarded() {
    tvx::ads::AdsPlugin::showRewardedVideo(logRewardedClosed);
}

void logRewardedClosed(bool completed, const std::string& advertiser) {
    tvx::log::info("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
}

} // namespace Ads
