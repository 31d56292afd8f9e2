#pragma once
// The ad layer's state for one engine: the SDK's and the plugin's, and the
// delivery of network answers on the game thread (beforeUpdate).
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "platform/AdSdk.h"
#include "platform/AdsPlugin.h"
#include "platform/Module.h"

namespace tvx::ads {

struct PluginSlot {
    bool ready = false;
    bool loading = false;
    size_t adapter = 0; // the adapter being tried or that filled
    std::string adUnitId;
};

class AdsModule : public Module {
  public:
    static AdsModule& get();
    AdsModule(); // drops answers and ads left on screen from an engine before a reset

    // SDK
    std::string sdkKey;
    bool sdkInitialized = false;
    Listeners<> onSdkInitialized;
    AdCallbacks interstitial, rewarded;
    std::set<std::string> readyInterstitials, readyRewarded;

    // Plugin
    bool pluginInitialized = false;
    PluginConfig config;
    bool bannerShown = false;
    PluginSlot pluginInter, pluginReward;
    std::function<void()> interClosed;
    std::function<void(bool, std::string)> rewardDone;

    void beforeUpdate() override;
    void deliver(const AdEvent& e);

  private:
    void deliverSdk(const AdEvent& e);
    void deliverPlugin(const AdEvent& e);
};

// Thread-safe queue between post() and delivery.
std::deque<AdEvent> takePosted();
void pluginLoad(AdKind kind, bool nextAdapter);

} // namespace tvx::ads
