/*
 * Checks the ad layer from the game's side: load and show requests, handlers and readiness flags,
 * with the built-in house network answering unless a test posts an event itself. Answers are
 * queued, and they reach handlers and change readiness when a frame runs, so the tests act, call
 * frames(1) and then look. The network, the fill settings and the presenter are set outside the
 * fixture object, so each test starts from known values.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/AdNetwork.h"
#include "platform/AdSdk.h"
#include "support/EngineFixture.h"

namespace {

using tvx::ads::AdSdk;

class AdSdkTest : public tvxtest::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tvx::ads::setNetwork(nullptr);
        tvx::ads::houseFill() = {};
        // No game here to draw the creatives.
        gamePresenter_ = tvx::ads::presenter();
        // The old presenter has to be read before this call, since TearDown puts it back. With
        // none set, showing an ad ends in a display failure.
        tvx::ads::setPresenter(nullptr);
    }
    void TearDown() override {
        tvx::ads::houseFill() = {};
        tvx::ads::setPresenter(gamePresenter_);
        EngineFixture::TearDown();
    }
    tvx::ads::AdPresenter* gamePresenter_ = nullptr;
};

TEST_F(AdSdkTest, AnswersPostedOnAnotherThreadArriveOnTheGameThreadNextFrame) {
    const std::thread::id game = std::this_thread::get_id();
    std::thread::id heardOn;
    int heard = 0;
    AdSdk::rewarded().onLoaded.add([&](const std::string& id, const tvx::ads::AdInfo& info) {
        heardOn = std::this_thread::get_id();
        ++heard;
        EXPECT_EQ(id, "r");
        EXPECT_EQ(info.networkName, "elsewhere");
    });
    std::thread network([] {
        tvx::ads::AdEvent e;
        e.kind = tvx::ads::AdKind::Rewarded;
        e.adUnitId = "r";
        e.network = "elsewhere";
        tvx::ads::post(e);
    });
    // Joining first means the event is already posted and the other thread is finished, so the
    // zero count below shows that posting alone calls no handler.
    network.join();
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(AdSdk::isRewardedAdReady("r"));
    frames(1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(heardOn, game);
    EXPECT_TRUE(AdSdk::isRewardedAdReady("r"));
}

TEST_F(AdSdkTest, ALoadedAdIsShownOnce) {
    AdSdk::loadInterstitial("i");
    frames(1);
    ASSERT_TRUE(AdSdk::isInterstitialReady("i"));
    EXPECT_FALSE(AdSdk::isInterstitialReady("another"));
    AdSdk::showInterstitial("i"); // nothing draws it here: a display failure
    EXPECT_FALSE(AdSdk::isInterstitialReady("i"));
    int failed = 0;
    // Adding the handler after the show call still works, because the failure is delivered in the
    // next frame.
    AdSdk::interstitial().onDisplayFailed.add(
        [&](const std::string&, const tvx::ads::ErrorInfo& e, const tvx::ads::AdInfo&) {
            ++failed;
            EXPECT_FALSE(e.message.empty());
        });
    frames(1);
    EXPECT_EQ(failed, 1);
}

TEST_F(AdSdkTest, TheHouseNetworkFailsTheLoadsItIsToldTo) {
    tvx::ads::houseFill().failLoads = 2;
    int failed = 0, loaded = 0;
    AdSdk::rewarded().onLoadFailed.add([&](const std::string&, const tvx::ads::ErrorInfo&) { ++failed; });
    AdSdk::rewarded().onLoaded.add([&](const std::string&, const tvx::ads::AdInfo&) { ++loaded; });
    for (int i = 0; i < 3; ++i)
        AdSdk::loadRewardedAd("r");
    // Four loads in all: the first two use up failLoads, the third fills, and this one fails for
    // its empty identifier, giving 3 failures and 1 load.
    AdSdk::loadRewardedAd(""); // no identifier never fills
    frames(1);
    EXPECT_EQ(failed, 3);
    EXPECT_EQ(loaded, 1);
}

TEST_F(AdSdkTest, AResetEngineForgetsHandlersAndAnswers) {
    int heard = 0;
    AdSdk::interstitial().onLoaded.add([&](const std::string&, const tvx::ads::AdInfo&) { ++heard; });
    AdSdk::loadInterstitial("i");
    // The reset comes while the answer is still waiting, so both the handler and the pending load
    // must be gone.
    tvx::Engine::reset();
    AdSdk::interstitial(); // a fresh layer
    frames(1);
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(AdSdk::isInterstitialReady("i"));
}

} // namespace
