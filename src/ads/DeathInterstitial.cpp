/*
 * Counts a death once per component and decides whether it brings an interstitial.
 */
#include "ads/DeathInterstitial.h"

#include "ads/show_ads.h"
#include "platform/Log.h"
#include "platform/Object.h"

void DeathInterstitial::PlayerDied() {
    if (counted_) return;
    counted_ = true;
    ++deaths;
    // With every = 3, deaths 1, 4 and 7 pass; zero or less turns the ads off.
    if (every <= 0 || (deaths - 1) % every != 0) return;
    show_ads* ads = object().getComponent<show_ads>();
    if (!ads) {
        tvx::log::info("DeathInterstitial : no show_ads on \"" + object().name() + "\"");
        return;
    }
    ads->showinter();
}
