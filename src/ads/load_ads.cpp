/*
 * Keeps a rewarded ad loaded through the mediation SDK and turns its revenue events into stored
 * coins; interstitials are loaded at start and get their reload and retry handlers from
 * RequestInterstitial. The SDK's events drive the cycle: a load resets the failure count, a failed
 * load schedules another, and an ad that was hidden or could not be displayed is replaced by a new
 * load. onUpdate copies the stored coins each frame, and payments add to that copy.
 */
#include "ads/load_ads.h"

#include <algorithm>
#include <cmath>

#include "ads/ads_data.h"
#include "core/StoredKeys.h"
#include "platform/AdSdk.h"
#include "platform/Handle.h"
#include "platform/Maths.h"
#include "platform/Settings.h"

namespace {

using tvx::ads::AdInfo;
using tvx::ads::AdSdk;
using tvx::ads::ErrorInfo;

// The SDK keeps its handlers across scenes, and a load_ads is made in every
// scene that has one: each handler is tied to its load_ads, so it goes with it
// instead of piling up over a long session.
template <class L, class F> void bound(L& list, load_ads* self, F f) {
    const tvx::Ref<load_ads> ref(self);
    list.add(
        [ref, f](auto&&...) {
            // Once the load_ads is gone the Ref gives null and the event does nothing.
            if (load_ads* a = ref.get()) f(*a);
        },
        ref);
}
// Subscribes a handler that does nothing, tied to the component like the others.
template <class L> void idle(L& list, load_ads* self) {
    list.add([](auto&&...) {}, tvx::Ref<load_ads>(self));
}

void storeCoins(int value) {
    tvx::Settings::set(Tolvex::StoredKeys::coins, value);
}

void subscribeRewarded(load_ads* self) {
    tvx::ads::AdCallbacks& cb = AdSdk::rewarded();
    bound(cb.onLoaded, self, [](load_ads& a) { a.retryAttemptl = 0; });
    bound(cb.onLoadFailed, self, [](load_ads& a) {
        // Raised before the delay is worked out, so the first failure waits 2 seconds and not 1.
        a.retryAttemptl += 1;
        a.invoke("LoadRewardedAd", load_ads::retryDelay(a.retryAttemptl));
    });
    bound(cb.onDisplayFailed, self, [](load_ads& a) { a.LoadRewardedAd(); });
    bound(cb.onHidden, self, [](load_ads& a) { a.LoadRewardedAd(); });
    // `coins` is this frame's copy, so two copies of the handler store the same value.
    bound(cb.onRevenuePaid, self,
          [](load_ads& a) { storeCoins(tvx::maths::addSaturated(a.coins, load_ads::kRevenueCoins)); });
    idle(cb.onDisplayed, self);
    idle(cb.onClicked, self);
    idle(cb.onRewardReceived, self);
}

void subscribeInterstitial(load_ads* self) {
    tvx::ads::AdCallbacks& cb = AdSdk::interstitial();
    bound(cb.onLoaded, self, [](load_ads& a) { a.retryAttempt = 0; });
    bound(cb.onLoadFailed, self, [](load_ads& a) {
        a.retryAttempt += 1;
        a.invoke("LoadInterstitial", load_ads::retryDelay(a.retryAttempt));
    });
    bound(cb.onDisplayFailed, self, [](load_ads& a) { a.LoadInterstitial(); });
    bound(cb.onHidden, self, [](load_ads& a) { a.LoadInterstitial(); });
    idle(cb.onDisplayed, self);
    idle(cb.onClicked, self);
}

} // namespace

float load_ads::retryDelay(int attempts) {
    // The exponent stops at 6: the third failure waits 8 seconds, the sixth and every later one
    // 64.
    return std::pow(2.0f, float(std::min(6, attempts)));
}

void load_ads::onCreate() {
    subscribeRewarded(this);
    LoadRewardedAd();
}

void load_ads::onStart() {
    idle(AdSdk::onSdkInitialized(), this);
    AdSdk::setSdkKey(ads_data::applovin_appkey);
    AdSdk::initializeSdk();
    LoadInterstitial();
}

void load_ads::onUpdate() {
    coins = tvx::Settings::get(Tolvex::StoredKeys::coins, 0);
}

void load_ads::showinter() {
    // With no ad ready the request is dropped, not kept for later.
    if (AdSdk::isInterstitialReady(ads_data::applovin_inter))
        AdSdk::showInterstitial(ads_data::applovin_inter);
}

void load_ads::showReword() {
    if (AdSdk::isRewardedAdReady(ads_data::applovin_reword)) AdSdk::showRewardedAd(ads_data::applovin_reword);
}

void load_ads::RequestInterstitial() {
    subscribeInterstitial(this);
    LoadInterstitial();
}

void load_ads::RequestReword() {
    subscribeRewarded(this);
    LoadRewardedAd();
}

void load_ads::RewardedVideoAdEndedEvent() {
    // Pays on top of the copy that onUpdate read, so 250 is stored as 350; the member itself
    // follows at the next update.
    storeCoins(tvx::maths::addSaturated(coins, kEndedEventCoins));
}

void load_ads::LoadRewardedAd() {
    AdSdk::loadRewardedAd(ads_data::applovin_reword);
}

void load_ads::LoadInterstitial() {
    AdSdk::loadInterstitial(ads_data::applovin_inter);
}
