/*
 * Ties the plugin's banner to this component's lifetime and forwards the ad requests to the shared
 * Ads functions.
 */
#include "ads/ads_manger.h"

#include "ads/AdsStart.h"
#include "ads/PluginAds.h"
#include "platform/AdsPlugin.h"

void ads_manger::onStart() {
    // Comes before showBanner, so the plugin has its adapters when the banner is asked for.
    Ads::initializePlugin();
    tvx::ads::AdsPlugin::showBanner(tvx::ads::BannerPosition::Bottom, tvx::ads::BannerType::Standard);
}

void ads_manger::onDestroy() {
    // The banner belongs to the screen that asked for it.
    tvx::ads::AdsPlugin::hideBanner();
}

void ads_manger::showinter() {
    Ads::showPluginInterstitial();
}

void ads_manger::showreword() {
    Ads::showPluginRewarded();
}

void ads_manger::CompleteMethod(bool completed, std::string advertiser) {
    Ads::logRewardedClosed(completed, advertiser);
}
