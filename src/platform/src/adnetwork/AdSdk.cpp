/*
 * Forwards the SDK-style ad calls to the current network and reads back the state AdsModule keeps.
 * Loads and shows go out tagged with the Sdk channel; their results return later as posted events,
 * which AdsModule delivers to the callback sets handed out here. The key must be set before
 * initializeSdk, which passes on whatever is stored then.
 */
#include "platform/AdSdk.h"

#include "AdsModule.h"

namespace tvx::ads {

void AdSdk::setSdkKey(const std::string& key) {
    AdsModule::get().sdkKey = key;
}

void AdSdk::initializeSdk() {
    AdsModule& m = AdsModule::get();
    network().initialize(m.sdkKey);
    m.sdkInitialized = true;
    // Invoked after the flag is set, so listeners already see isInitialized() as true.
    m.onSdkInitialized.invoke();
}

bool AdSdk::isInitialized() {
    return AdsModule::get().sdkInitialized;
}

Listeners<>& AdSdk::onSdkInitialized() {
    return AdsModule::get().onSdkInitialized;
}

void AdSdk::loadInterstitial(const std::string& adUnitId) {
    // The module's constructor empties the answer queue, so the module has to exist before the
    // network can post an answer to this load.
    AdsModule::get();
    network().load(AdChannel::Sdk, AdKind::Interstitial, adUnitId);
}

bool AdSdk::isInterstitialReady(const std::string& adUnitId) {
    return AdsModule::get().readyInterstitials.contains(adUnitId);
}

void AdSdk::showInterstitial(const std::string& adUnitId) {
    // A loaded ad is shown once; the next showing needs the next load.
    AdsModule::get().readyInterstitials.erase(adUnitId);
    network().show(AdChannel::Sdk, AdKind::Interstitial, adUnitId);
}

AdCallbacks& AdSdk::interstitial() {
    return AdsModule::get().interstitial;
}

void AdSdk::loadRewardedAd(const std::string& adUnitId) {
    AdsModule::get();
    network().load(AdChannel::Sdk, AdKind::Rewarded, adUnitId);
}

bool AdSdk::isRewardedAdReady(const std::string& adUnitId) {
    return AdsModule::get().readyRewarded.contains(adUnitId);
}

void AdSdk::showRewardedAd(const std::string& adUnitId) {
    AdsModule::get().readyRewarded.erase(adUnitId);
    network().show(AdChannel::Sdk, AdKind::Rewarded, adUnitId);
}

AdCallbacks& AdSdk::rewarded() {
    return AdsModule::get().rewarded;
}

} // namespace tvx::ads
