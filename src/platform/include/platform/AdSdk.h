#pragma once
// The ad-mediation SDK: one key, interstitials and rewarded ads loaded, tested
// and shown by ad-unit identifier, and callbacks for each stage. Callbacks run
// on the game thread; a handler added n times runs n times. The SDK's state
// (readiness, handlers) lasts across scenes and goes with Engine::reset().
#include <string>

#include "platform/AdNetwork.h"
#include "platform/Listeners.h"

namespace tvx::ads {

struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    double revenue = 0.0;
};
struct ErrorInfo {
    std::string message;
};

struct AdCallbacks {
    Listeners<const std::string&, const AdInfo&> onLoaded;
    Listeners<const std::string&, const ErrorInfo&> onLoadFailed;
    Listeners<const std::string&, const AdInfo&> onDisplayed;
    Listeners<const std::string&, const ErrorInfo&, const AdInfo&> onDisplayFailed;
    Listeners<const std::string&, const AdInfo&> onClicked;
    Listeners<const std::string&, const AdInfo&> onHidden;
    Listeners<const std::string&, const AdInfo&> onRevenuePaid;
    Listeners<const std::string&, const AdInfo&> onRewardReceived; // rewarded ads only
};

class AdSdk {
  public:
    static void setSdkKey(const std::string& key);
    static void initializeSdk();
    static bool isInitialized();
    static Listeners<>& onSdkInitialized();

    static void loadInterstitial(const std::string& adUnitId);
    static bool isInterstitialReady(const std::string& adUnitId);
    static void showInterstitial(const std::string& adUnitId);
    static AdCallbacks& interstitial();

    static void loadRewardedAd(const std::string& adUnitId);
    static bool isRewardedAdReady(const std::string& adUnitId);
    static void showRewardedAd(const std::string& adUnitId);
    static AdCallbacks& rewarded();
};

} // namespace tvx::ads
