#pragma once
// The game's engine with the ad layer back at its start: empty identifiers, the
// house network filling everything, nothing on screen, no download failure.
#include <memory>
#include <string>
#include <vector>

#include "ads/DeathInterstitial.h"
#include "ads/HouseAds.h"
#include "ads/idsholder.h"
#include "ads/load_ids.h"
#include "platform/AdNetwork.h"
#include "platform/Time.h"
#include "support/GameFixture.h"

namespace tvxtest {

class AdsFixture : public GameFixture {
  protected:
    AdsFixture() : GameFixture(1) {}
    void SetUp() override {
        GameFixture::SetUp();
        resetAds();
    }
    void TearDown() override {
        resetAds();
        GameFixture::TearDown();
    }
    static void resetAds() {
        idsholder::clear();
        HouseAds::instance().clear();
        tvx::ads::houseFill() = {};
        tvx::ads::setNetwork(nullptr);
        load_ids::urlOverride.clear();
        load_ids::failure.clear();
        load_ids::requestOptions = {};
        DeathInterstitial::deaths = 0;
    }
};

// A network that answers loads as told and notes what it was asked, and when.
class RecordingNetwork : public tvx::ads::AdNetwork {
  public:
    struct Call {
        tvx::ads::AdKind kind;
        std::string adUnitId;
        double time;
    };
    std::vector<Call> loads, shows;
    // Rewarded and interstitial loads that fail before one fills; -1: all fail.
    int failRewarded = 0, failInterstitial = 0;

    void initialize(const std::string&) override {}
    void load(tvx::ads::AdChannel channel, tvx::ads::AdKind kind, const std::string& id) override {
        loads.push_back({kind, id, tvx::Time::time()});
        int& fails = kind == tvx::ads::AdKind::Rewarded ? failRewarded : failInterstitial;
        tvx::ads::AdEvent e;
        e.channel = channel;
        e.kind = kind;
        e.adUnitId = id;
        e.type = tvx::ads::AdEventType::Loaded;
        if (fails != 0) {
            if (fails > 0) --fails;
            e.type = tvx::ads::AdEventType::LoadFailed;
            e.error = "no fill";
        }
        tvx::ads::post(e);
    }
    void show(tvx::ads::AdChannel, tvx::ads::AdKind kind, const std::string& id) override {
        shows.push_back({kind, id, tvx::Time::time()});
    }
    void showBanner(const std::string&, tvx::ads::BannerPosition, tvx::ads::BannerType) override {}
    void hideBanner() override {}

    std::vector<double> loadTimes(tvx::ads::AdKind kind) const {
        std::vector<double> out;
        for (const Call& c : loads)
            if (c.kind == kind) out.push_back(c.time);
        return out;
    }
};

// Installs a RecordingNetwork and returns it (the ad layer owns it).
inline RecordingNetwork* installRecordingNetwork() {
    auto n = std::make_unique<RecordingNetwork>();
    RecordingNetwork* raw = n.get();
    tvx::ads::setNetwork(std::move(n));
    return raw;
}

} // namespace tvxtest
