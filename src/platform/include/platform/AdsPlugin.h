#pragma once
// The multi-network ads plugin: one initialisation with an adapter per network
// (its identifiers), a banner, and an interstitial and a rewarded video kept
// loaded from the first adapter that fills. Callbacks run on the game thread.
// Its state lasts across scenes and goes with Engine::reset().
#include <functional>
#include <string>
#include <vector>

#include "platform/AdNetwork.h"

namespace tvx::ads {

struct PluginAdapter {
    std::string network; // the advertiser's name in the completion callback
    std::string banner, interstitial, rewarded;
};
struct PluginConfig {
    std::string sdkKey;
    std::vector<PluginAdapter> adapters; // tried in this order; empty identifiers are skipped
};

class AdsPlugin {
  public:
    // Loads an interstitial and a rewarded video; a second call takes the new
    // identifiers and loads again.
    static void initialize(const PluginConfig& config);
    static bool isInitialized();

    static void showBanner(BannerPosition position, BannerType type);
    static void hideBanner();
    static bool bannerShown();

    static bool isInterstitialAvailable();
    // Nothing happens when none is loaded (another load starts).
    static void showInterstitial(std::function<void()> closed = {});

    static bool isRewardedVideoAvailable();
    // `done(completed, advertiser)` once the video closes; nothing when none is loaded.
    static void showRewardedVideo(std::function<void(bool completed, std::string advertiser)> done);
};

} // namespace tvx::ads
