// The network that serves when no real SDK is plugged in: it fills from the
// game's own creatives, as HouseFill says, and answers through the same queue
// a real SDK's callbacks would.
#include "platform/AdNetwork.h"

namespace tvx::ads {

namespace {

// Handed out by reference through houseFill(), so a change to it takes effect from the next load
// or show.
HouseFill fill;
// Borrowed, not owned: whoever sets it must replace or clear it before the presenter is destroyed.
AdPresenter* currentPresenter = nullptr;

// Takes one from a "the next n" counter; -1 means always.
bool takeOne(int& counter) {
    // A counter of 2 gives true, true, then false and stays at 0; a negative one is left
    // unchanged.
    if (counter == 0) return false;
    if (counter > 0) --counter;
    return true;
}

AdEvent answer(AdEventType type, AdChannel channel, AdKind kind, const std::string& adUnitId) {
    AdEvent e;
    e.type = type;
    e.channel = channel;
    e.kind = kind;
    e.adUnitId = adUnitId;
    e.network = kHouseNetworkName;
    return e;
}

class HouseNetwork : public AdNetwork {
  public:
    void initialize(const std::string&) override {}

    void load(AdChannel channel, AdKind kind, const std::string& adUnitId) override {
        AdEvent e = answer(AdEventType::Loaded, channel, kind, adUnitId);
        // Tested first, so a missing identifier does not use up one of the counted load failures.
        if (adUnitId.empty()) {
            e.type = AdEventType::LoadFailed;
            e.error = "no ad unit identifier";
        } else if (takeOne(fill.failLoads)) {
            e.type = AdEventType::LoadFailed;
            e.error = "no fill";
        }
        post(std::move(e));
    }

    void show(AdChannel channel, AdKind kind, const std::string& adUnitId) override {
        AdEvent e = answer(AdEventType::Displayed, channel, kind, adUnitId);
        // Captures its own copy of the event, so it can run after show has returned. The reward is
        // posted ahead of Hidden, so listeners hear of it before the close.
        auto closed = [e](bool completed) mutable {
            if (completed && e.kind == AdKind::Rewarded) {
                e.type = AdEventType::RewardReceived;
                post(e);
            }
            e.type = AdEventType::Hidden;
            e.completed = completed;
            post(e);
        };
        // The order matters: a counted failure is used up even with no presenter set, and present
        // is called only when nothing else has failed the show.
        if (takeOne(fill.failShows) || !currentPresenter || !currentPresenter->present(kind, closed)) {
            e.type = AdEventType::DisplayFailed;
            e.error = currentPresenter ? "the creative could not be shown" : "nothing draws the creatives";
            post(std::move(e));
            return;
        }
        // Posted as a copy, because the same event is then reused for the revenue report.
        post(e);
        // Paid on the impression, as mediation networks report it.
        e.type = AdEventType::RevenuePaid;
        e.revenue = fill.revenue;
        post(std::move(e));
    }

    void showBanner(const std::string&, BannerPosition position, BannerType type) override {
        if (currentPresenter) currentPresenter->showBanner(position, type);
    }
    void hideBanner() override {
        if (currentPresenter) currentPresenter->hideBanner();
    }
};

std::unique_ptr<AdNetwork>& slot() {
    static std::unique_ptr<AdNetwork> n;
    return n;
}

} // namespace

// Destroys the network held before, so a reference from network() must not be kept across this
// call. Passing null brings the house network back on the next use.
void setNetwork(std::unique_ptr<AdNetwork> network) {
    slot() = std::move(network);
}

AdNetwork& network() {
    // Created on first use, so callers get a working network even if setNetwork was never called.
    if (!slot()) slot() = std::make_unique<HouseNetwork>();
    return *slot();
}

void setPresenter(AdPresenter* presenter) {
    currentPresenter = presenter;
}

AdPresenter* presenter() {
    return currentPresenter;
}

HouseFill& houseFill() {
    return fill;
}

} // namespace tvx::ads
