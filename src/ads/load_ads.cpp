#include "ads/load_ads.h"

#include <algorithm>
#include <cmath>

#include "ads/ads_data.h"
#include "core/StoredKeys.h"
#include "platform/AdSdk.h"
#include "platform/Handle.h"
#include "platform/Settings.h"

namespace {

using tvx::ads::AdInfo;
using tvx::ads::AdSdk;
using tvx::ads::ErrorInfo;

// Handlers outlive their component (the SDK keeps them across scenes); a
// handler whose load_ads is gone does nothing.
template <class F> auto bound(load_ads* self, F f) {
    return [ref = tvx::Ref<load_ads>(self), f](auto&&...) {
        if (load_ads* a = ref.get()) f(*a);
    };
}

void storeCoins(int value) {
    tvx::Settings::set(Tolvex::StoredKeys::coins, value);
}

void subscribeRewarded(load_ads* self) {
    tvx::ads::AdCallbacks& cb = AdSdk::rewarded();
    cb.onLoaded.add(bound(self, [](load_ads& a) { a.retryAttemptl = 0; }));
    cb.onLoadFailed.add(bound(self, [](load_ads& a) {
        a.retryAttemptl += 1;
        a.invoke("LoadRewardedAd", load_ads::retryDelay(a.retryAttemptl));
    }));
    cb.onDisplayFailed.add(bound(self, [](load_ads& a) { a.LoadRewardedAd(); }));
    cb.onHidden.add(bound(self, [](load_ads& a) { a.LoadRewardedAd(); }));
    // `coins` is this frame's copy, so two copies of the handler store the same value.
    cb.onRevenuePaid.add(bound(self, [](load_ads& a) { storeCoins(a.coins + load_ads::kRevenueCoins); }));
    cb.onDisplayed.add([](const std::string&, const AdInfo&) {});
    cb.onClicked.add([](const std::string&, const AdInfo&) {});
    cb.onRewardReceived.add([](const std::string&, const AdInfo&) {});
}

void subscribeInterstitial(load_ads* self) {
    tvx::ads::AdCallbacks& cb = AdSdk::interstitial();
    cb.onLoaded.add(bound(self, [](load_ads& a) { a.retryAttempt = 0; }));
    cb.onLoadFailed.add(bound(self, [](load_ads& a) {
        a.retryAttempt += 1;
        a.invoke("LoadInterstitial", load_ads::retryDelay(a.retryAttempt));
    }));
    cb.onDisplayFailed.add(bound(self, [](load_ads& a) { a.LoadInterstitial(); }));
    cb.onHidden.add(bound(self, [](load_ads& a) { a.LoadInterstitial(); }));
    cb.onDisplayed.add([](const std::string&, const AdInfo&) {});
    cb.onClicked.add([](const std::string&, const AdInfo&) {});
}

} // namespace

float load_ads::retryDelay(int attempts) {
    return std::pow(2.0f, float(std::min(6, attempts)));
}

void load_ads::onCreate() {
    subscribeRewarded(this);
    LoadRewardedAd();
}

void load_ads::onStart() {
    AdSdk::onSdkInitialized().add([] {});
    AdSdk::setSdkKey(ads_data::applovin_appkey);
    AdSdk::initializeSdk();
    LoadInterstitial();
}

void load_ads::onUpdate() {
    coins = tvx::Settings::get(Tolvex::StoredKeys::coins, 0);
}

void load_ads::showinter() {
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
    storeCoins(coins + kEndedEventCoins);
}

void load_ads::LoadRewardedAd() {
    AdSdk::loadRewardedAd(ads_data::applovin_reword);
}

void load_ads::LoadInterstitial() {
    AdSdk::loadInterstitial(ads_data::applovin_inter);
}
