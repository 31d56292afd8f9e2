/*
 * Passes scene calls on to the shared Ads functions, initialising the plugin on start and keeping
 * no state itself.
 */
#include "ads/show_ads.h"

#include "ads/AdsStart.h"
#include "ads/PluginAds.h"

void show_ads::onStart() {
    Ads::initializePlugin();
}

void show_ads::showinter() {
    Ads::showPluginInterstitial();
}

void show_ads::showreword() {
    Ads::showPluginRewarded();
}

void show_ads::CompleteMethod(bool completed, std::string advertiser) {
    Ads::logRewardedClosed(completed, advertiser);
}
