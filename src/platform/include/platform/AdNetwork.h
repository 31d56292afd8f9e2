#pragma once
// The seam under the ad layer: the network that fills and shows ads. The
// mediation SDK (AdSdk.h) and the multi-network plugin (AdsPlugin.h) ask it to
// load and show; it answers with AdEvents, which may be posted from any thread
// and reach the game on its own thread, at the start of the next frame
// (before any onUpdate). A binding to a real SDK (Android) is an AdNetwork
// handed to setNetwork(); without one the house network below serves.
#include <functional>
#include <memory>
#include <string>

namespace tvx::ads {

enum class AdKind { Interstitial, Rewarded };
enum class BannerPosition { Top, Bottom };
enum class BannerType { Standard, Smart, Adaptive };
// Who asked: the answers go back to the same caller.
enum class AdChannel { Sdk, Plugin };

enum class AdEventType {
    Loaded,
    LoadFailed,
    Displayed,
    DisplayFailed,
    Clicked,
    Hidden,
    RevenuePaid,
    RewardReceived
};

struct AdEvent {
    AdEventType type = AdEventType::Loaded;
    AdChannel channel = AdChannel::Sdk;
    AdKind kind = AdKind::Interstitial;
    std::string adUnitId;
    std::string network;    // the network that served (or failed)
    std::string error;      // LoadFailed, DisplayFailed
    double revenue = 0.0;   // RevenuePaid, in the network's currency
    bool completed = false; // Hidden of a rewarded ad: watched to the end
};

// Thread-safe; delivered in posting order.
void post(AdEvent event);

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    virtual void initialize(const std::string& sdkKey) = 0;
    // Answers with Loaded or LoadFailed.
    virtual void load(AdChannel, AdKind, const std::string& adUnitId) = 0;
    // Answers with DisplayFailed, or Displayed (and RevenuePaid), then Hidden
    // (after RewardReceived for a rewarded ad watched to the end).
    virtual void show(AdChannel, AdKind, const std::string& adUnitId) = 0;
    virtual void showBanner(const std::string& adUnitId, BannerPosition, BannerType) = 0;
    virtual void hideBanner() = 0;
};

// Replaces the network (the layer owns it); nullptr brings back the house network.
void setNetwork(std::unique_ptr<AdNetwork> network);
AdNetwork& network();

// --- The house network: the game's own creatives ------------------------------

// Draws the creatives. The game hands one over (setPresenter); it lives as long
// as the process. Without one every show fails to display.
class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    // Puts a full-screen creative on screen; `closed(completed)` is called once,
    // when the player closes it (completed: a rewarded ad watched to the end).
    // False when it cannot be shown.
    virtual bool present(AdKind kind, std::function<void(bool completed)> closed) = 0;
    virtual void showBanner(BannerPosition, BannerType) = 0;
    virtual void hideBanner() = 0;
    // Once a frame, before onUpdate, with the frame's real (unscaled) seconds.
    virtual void frame(float /*realSeconds*/) {}
    // Forgets what is on screen: a fresh engine (Engine::reset) shows no ad.
    virtual void clear() {}
};
void setPresenter(AdPresenter* presenter);
AdPresenter* presenter();

// What the house network fills, settable from tests and the command line so
// every answer can be had on demand.
struct HouseFill {
    int failLoads = 0;     // the next n loads fail; -1: every load
    int failShows = 0;     // the next n shows fail to display; -1: every show
    double revenue = 0.01; // paid per impression
};
HouseFill& houseFill();
// The network's name in events and the plugin's completion callback.
inline constexpr const char* kHouseNetworkName = "House";

} // namespace tvx::ads
