/*
 * Keeps one slot for interstitials and one for rewarded videos, each trying the configured
 * adapters in order until one fills. Answers come back through AdsModule, which marks the slot
 * ready, calls pluginLoad for the next adapter after a failed load, or restarts from the front
 * once a show ends. Showing uses up the ready ad and leaves the caller's function in the module
 * until that end arrives. Banners bypass the slots and use the first adapter that has a banner
 * identifier.
 */
#include "platform/AdsPlugin.h"

#include "AdsModule.h"
#include "platform/Log.h"

namespace tvx::ads {

namespace {
const std::string& idOf(const PluginAdapter& a, AdKind kind) {
    return kind == AdKind::Interstitial ? a.interstitial : a.rewarded;
}
} // namespace

// Starts a load from the slot's adapter (or the one after it), skipping adapters
// without an identifier for the kind; after the last one the slot rests.
void pluginLoad(AdKind kind, bool nextAdapter) {
    AdsModule& m = AdsModule::get();
    PluginSlot& slot = kind == AdKind::Interstitial ? m.pluginInter : m.pluginReward;
    slot.ready = false;
    // With identifiers at adapters 0 and 2 only, a failure at 0 skips 1 and tries 2; a failure at
    // 2 runs past the end and the slot rests.
    size_t i = nextAdapter ? slot.adapter + 1 : 0;
    while (i < m.config.adapters.size() && idOf(m.config.adapters[i], kind).empty())
        ++i;
    if (i >= m.config.adapters.size()) {
        slot.loading = false;
        slot.adapter = 0;
        slot.adUnitId.clear();
        return;
    }
    slot.adapter = i;
    // Recorded before the network is asked, since deliverPlugin drops answers whose identifier
    // differs from the slot's.
    slot.adUnitId = idOf(m.config.adapters[i], kind);
    slot.loading = true;
    network().load(AdChannel::Plugin, kind, slot.adUnitId);
}

void AdsPlugin::initialize(const PluginConfig& config) {
    AdsModule& m = AdsModule::get();
    // Stored first because pluginLoad picks its adapters from the module's copy.
    m.config = config;
    m.pluginInitialized = true;
    network().initialize(config.sdkKey);
    pluginLoad(AdKind::Interstitial, false);
    pluginLoad(AdKind::Rewarded, false);
}

bool AdsPlugin::isInitialized() {
    return AdsModule::get().pluginInitialized;
}

void AdsPlugin::showBanner(BannerPosition position, BannerType type) {
    AdsModule& m = AdsModule::get();
    for (const PluginAdapter& a : m.config.adapters) {
        if (a.banner.empty()) continue;
        network().showBanner(a.banner, position, type);
        m.bannerShown = true;
        return;
    }
    log::info("AdsPlugin: no adapter has a banner identifier; no banner shown");
}

void AdsPlugin::hideBanner() {
    AdsModule& m = AdsModule::get();
    if (!m.bannerShown) return;
    network().hideBanner();
    m.bannerShown = false;
}

bool AdsPlugin::bannerShown() {
    return AdsModule::get().bannerShown;
}

bool AdsPlugin::isInterstitialAvailable() {
    return AdsModule::get().pluginInter.ready;
}

void AdsPlugin::showInterstitial(std::function<void()> closed) {
    AdsModule& m = AdsModule::get();
    PluginSlot& slot = m.pluginInter;
    if (!slot.ready) {
        // Without a ready ad, the caller's function is neither kept nor called; the call at most
        // starts a new pass over the adapters.
        if (m.pluginInitialized && !slot.loading) pluginLoad(AdKind::Interstitial, false);
        return;
    }
    slot.ready = false;
    m.interClosed = std::move(closed);
    network().show(AdChannel::Plugin, AdKind::Interstitial, slot.adUnitId);
}

bool AdsPlugin::isRewardedVideoAvailable() {
    return AdsModule::get().pluginReward.ready;
}

void AdsPlugin::showRewardedVideo(std::function<void(bool, std::string)> done) {
    AdsModule& m = AdsModule::get();
    PluginSlot& slot = m.pluginReward;
    if (!slot.ready) {
        if (m.pluginInitialized && !slot.loading) pluginLoad(AdKind::Rewarded, false);
        return;
    }
    slot.ready = false;
    // Held until deliverPlugin sees the show close or fail, then run with the outcome and the
    // adapter's network name.
    m.rewardDone = std::move(done);
    network().show(AdChannel::Plugin, AdKind::Rewarded, slot.adUnitId);
}

} // namespace tvx::ads
