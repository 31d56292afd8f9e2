/*
 * Collects the ad state into one JSON object without changing it. The values come from static
 * members, the HouseAds instance, the plugin and the settings; only the retry counts need a
 * component in the given scene.
 */
#include "ads/AdsDump.h"

#include "ads/DeathInterstitial.h"
#include "ads/HouseAds.h"
#include "ads/idsholder.h"
#include "ads/load_ads.h"
#include "ads/load_ids.h"
#include "core/StoredKeys.h"
#include "platform/AdsPlugin.h"
#include "platform/Settings.h"

namespace Tolvex {

nlohmann::ordered_json adsSection(const tvx::Scene& scene) {
    using OJson = nlohmann::ordered_json;
    // ordered_json keeps insertion order, so the keys are dumped in the order of these
    // assignments.
    OJson ids = OJson::object();
    ids["banner_admob"] = idsholder::banner_admob;
    ids["inter_admob"] = idsholder::inter_admob;
    ids["reword_admob"] = idsholder::reword_admob;
    ids["sdk_key"] = idsholder::sdk_key;
    ids["banner_applovin"] = idsholder::banner_applovin;
    ids["inter_applovin"] = idsholder::inter_applovin;
    ids["reword_applovin"] = idsholder::reword_applovin;
    ids["game_id"] = idsholder::game_id;
    ids["banner_unity"] = idsholder::banner_unity;
    ids["inter_unity"] = idsholder::inter_unity;
    ids["reword_unity"] = idsholder::reword_unity;
    ids["banner_fan"] = idsholder::banner_fan;
    ids["inter_fan"] = idsholder::inter_fan;
    ids["reword_fan"] = idsholder::reword_fan;

    OJson out = OJson::object();
    out["idsholder"] = ids;
    out["downloadFailure"] = load_ids::failure;
    out["bannerShown"] = HouseAds::instance().bannerShown();
    const std::string on = HouseAds::instance().onScreen();
    // No full-screen ad is written as null, not as an empty string.
    out["onScreen"] = on.empty() ? OJson(nullptr) : OJson(on);
    out["interstitialReady"] = tvx::ads::AdsPlugin::isInterstitialAvailable();
    out["rewardedReady"] = tvx::ads::AdsPlugin::isRewardedVideoAvailable();
    // Stays null when the scene has no load_ads, which tells that case apart from a load_ads with
    // zero retries.
    OJson retries = nullptr;
    if (const load_ads* a = scene.findComponent<load_ads>()) {
        retries = OJson::object();
        retries["retryAttempt"] = a->retryAttempt;
        retries["retryAttemptl"] = a->retryAttemptl;
        // These names must match the ones load_ads passes to invoke, or a waiting retry would be
        // dumped as false.
        retries["interstitialPending"] = a->isInvoking("LoadInterstitial");
        retries["rewardedPending"] = a->isInvoking("LoadRewardedAd");
    }
    out["retries"] = retries;
    out["deaths"] = DeathInterstitial::deaths;
    out["coins"] = tvx::Settings::get(StoredKeys::coins, 0);
    return out;
}

} // namespace Tolvex
