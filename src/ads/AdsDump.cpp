/*
 * Gathers the ad state into one JSON object, from statics, singletons, stored settings and the
 * scene's load_ads component. Keys come out in the order they are assigned, since the JSON type is
 * the ordered one. A null stands for something absent: no ad on screen, no load_ads, no banner
 * rectangle.
 */
#include "ads/AdsDump.h"

#include <cmath>

#include "ads/DeathInterstitial.h"
#include "ads/HouseAds.h"
#include "ads/idsholder.h"
#include "ads/load_ads.h"
#include "ads/load_ids.h"
#include "core/StoredKeys.h"
#include "platform/AdsPlugin.h"
#include "platform/Screen.h"
#include "platform/Settings.h"

namespace Tolvex {

nlohmann::ordered_json adsSection(const tvx::Scene& scene) {
    using OJson = nlohmann::ordered_json;
    OJson ids = OJson::object();
    forEachAdUnit(idsholder::ids, [&](const char* name, const std::string& value) { ids[name] = value; });
    OJson out = OJson::object();
    out["idsholder"] = ids;
    out["downloadFailure"] = load_ids::failure;
    out["bannerShown"] = HouseAds::instance().bannerShown();
    const std::string on = HouseAds::instance().onScreen();
    out["onScreen"] = on.empty() ? OJson(nullptr) : OJson(on);
    out["interstitialReady"] = tvx::ads::AdsPlugin::isInterstitialAvailable();
    out["rewardedReady"] = tvx::ads::AdsPlugin::isRewardedVideoAvailable();
    OJson retries = nullptr;
    if (const load_ads* a = scene.findComponent<load_ads>()) {
        retries = OJson::object();
        retries["retryAttempt"] = a->retryAttempt;
        retries["retryAttemptl"] = a->retryAttemptl;
        // Pending calls are looked up by string, so the compiler will not notice if a method is
        // renamed in load_ads.
        retries["interstitialPending"] = a->isInvoking("LoadInterstitial");
        retries["rewardedPending"] = a->isInvoking("LoadRewardedAd");
    }
    out["retries"] = retries;
    out["deaths"] = DeathInterstitial::deaths;
    out["coins"] = tvx::Settings::get(StoredKeys::coins, 0);
    // Window pixels from the top-left, as a tool reading a screenshot counts them.
    OJson strip = nullptr;
    if (const std::optional<tvx::Rect> r = HouseAds::instance().bannerRect()) {
        // Keeps two decimals: 12.3456 becomes 1234.56, rounds to 1235 and gives 12.35.
        auto round = [](float v) { return std::round(v * 100.0f) / 100.0f; };
        // The rectangle's y counts up from the bottom, so its top edge is subtracted from the
        // height: 720 - 10 - 50 gives 660.
        strip = OJson::array({round(r->x), round(float(tvx::Screen::height()) - r->y - r->height),
                              round(r->width), round(r->height)});
    }
    out["bannerRect"] = strip;
    return out;
}

} // namespace Tolvex
