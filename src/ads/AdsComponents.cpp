/*
 * Registers the folder's components, each under a string equal to its class name, and connects the
 * house ads to the ad layer.
 */
#include "ads/AdsComponents.h"

#include "ads/CoinsText.h"
#include "ads/DeathInterstitial.h"
#include "ads/DownloadStatus.h"
#include "ads/HouseAds.h"
#include "ads/ads_manger.h"
#include "ads/load_ads.h"
#include "ads/load_ids.h"
#include "ads/show_ads.h"
#include "platform/Reflection.h"

namespace Tolvex {

void registerAdsComponents() {
    tvx::registerComponent<load_ids>("load_ids");
    tvx::registerComponent<load_ads>("load_ads");
    tvx::registerComponent<ads_manger>("ads_manger");
    tvx::registerComponent<show_ads>("show_ads");
    tvx::registerComponent<DownloadStatus>("DownloadStatus");
    tvx::registerComponent<CoinsText>("CoinsText");
    tvx::registerComponent<DeathInterstitial>("DeathInterstitial");
    // The ad layer gets a plain pointer; the instance is a function-local static, so it outlives
    // every scene.
    tvx::ads::setPresenter(&HouseAds::instance());
}

} // namespace Tolvex
