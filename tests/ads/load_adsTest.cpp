#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/ads_data.h"
#include "ads/load_ads.h"
#include "platform/AdSdk.h"
#include "platform/Object.h"
#include "platform/Settings.h"

namespace {

using tvx::ads::AdKind;

class load_adsTest : public tvxtest::AdsFixture {
  protected:
    load_ads* makeLoadAds() { return tvx::Object::create("Ads")->addComponent<load_ads>(); }
    // Fills in just the type, kind and unit id, and queues the event. Nothing has happened yet
    // when this returns; the caller has to step a frame.
    static void post(tvx::ads::AdEventType type, AdKind kind, const std::string& id) {
        tvx::ads::AdEvent e;
        e.type = type;
        e.kind = kind;
        e.adUnitId = id;
        tvx::ads::post(e);
    }
    // A quarter second is exact in binary and divides the whole-second waits evenly, 2 s being 8
    // steps, so the measured gaps gather no rounding error.
    static constexpr float kDt = 0.25f;
    // Seconds between consecutive loads, less the frame the failure takes to arrive.
    static std::vector<double> gaps(const std::vector<double>& times) {
        // Load times of 1, 3.25 and 7.5 differ by 2.25 and 4.25; less one step of 0.25 that leaves
        // waits of 2 and 4. Fewer than two times give an empty list.
        std::vector<double> out;
        for (size_t i = 1; i < times.size(); ++i)
            out.push_back(times[i] - times[i - 1] - kDt);
        return out;
    }
};

TEST_F(load_adsTest, FailedRewardedLoadsBackOffTo64SecondsAndASuccessStartsAgainAt2) {
    tvxtest::RecordingNetwork* net = tvxtest::installRecordingNetwork();
    net->failRewarded = 7;
    load_ads* ads = makeLoadAds();
    // The waits add up to 190 s and the seven failures take a frame each to arrive, 1.75 s more,
    // so the eighth load comes at about 192 s and fits in the 200.
    frames(int(200 / kDt), kDt);
    const std::vector<double> times = net->loadTimes(AdKind::Rewarded);
    ASSERT_EQ(times.size(), 8u); // the first load, seven retries; the eighth fills
    const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
    const std::vector<double> got = gaps(times);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-3) << "retry " << i + 1;
    EXPECT_EQ(ads->retryAttemptl, 0);

    net->failRewarded = 1;
    ads->LoadRewardedAd();
    frames(int(10 / kDt), kDt);
    const std::vector<double> after = net->loadTimes(AdKind::Rewarded);
    // The eight earlier loads are still in the record, so index 8 is the load just asked for and
    // index 9 is its retry.
    ASSERT_EQ(after.size(), 10u);
    EXPECT_NEAR(after[9] - after[8] - kDt, 2.0, 1e-3);
}

TEST_F(load_adsTest, InterstitialRetriesBackOffOnlyOnceRequested) {
    tvxtest::RecordingNetwork* net = tvxtest::installRecordingNetwork();
    // A negative count never runs out, so the loads keep failing for the whole test.
    net->failInterstitial = -1;
    load_ads* ads = makeLoadAds();
    frames(int(20 / kDt), kDt);
    // The first frame's load fails, but nothing listens yet.
    EXPECT_EQ(net->loadTimes(AdKind::Interstitial).size(), 1u);
    EXPECT_EQ(ads->retryAttempt, 0);

    ads->RequestInterstitial();
    frames(int(20 / kDt), kDt);
    // The first gap is the idle time between the startup load and the request, not a backoff wait,
    // so the checks below begin at got[1].
    const std::vector<double> got = gaps(net->loadTimes(AdKind::Interstitial));
    // The load at the request, then retries after 2, 4 and 8 s within the 20 s.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_NEAR(got[1], 2.0, 1e-3);
    EXPECT_NEAR(got[2], 4.0, 1e-3);
    EXPECT_NEAR(got[3], 8.0, 1e-3);
    // Four failures were counted: the requested load and its three retries. The next wait would be
    // 16 s, which ends beyond the 20 s played.
    EXPECT_EQ(ads->retryAttempt, 4);
}

TEST_F(load_adsTest, ARevenueEventAdds300ToTheStoredCoins) {
    tvx::Settings::set("coins", 50);
    load_ads* ads = makeLoadAds();
    frames(1);
    EXPECT_EQ(ads->coins, 50);
    post(tvx::ads::AdEventType::RevenuePaid, AdKind::Rewarded, ads_data::applovin_reword);
    frames(1);
    EXPECT_EQ(tvx::Settings::get("coins"), 350);
    EXPECT_EQ(ads->coins, 350);
}

TEST_F(load_adsTest, HandlersSubscribedNTimesRunNTimes) {
    tvxtest::RecordingNetwork* net = tvxtest::installRecordingNetwork();
    tvx::Settings::set("coins", 50);
    load_ads* ads = makeLoadAds(); // subscribes once
    ads->RequestReword();
    ads->RequestReword(); // three times now
    frames(1);            // the three loads fill
    // Drops the loads made so far, so that the times read below belong to the retries alone.
    net->loads.clear();

    // A failure counts three times and schedules three retries: after 2, 4 and 8 s.
    post(tvx::ads::AdEventType::LoadFailed, AdKind::Rewarded, ads_data::applovin_reword);
    frames(1, kDt);
    EXPECT_EQ(ads->retryAttemptl, 3);
    // Read after the frame that delivered the failure, because the three delays start from that
    // frame's time.
    const double failedAt = tvx::Time::time();
    frames(int(10 / kDt), kDt);
    const std::vector<double> times = net->loadTimes(AdKind::Rewarded);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0] - failedAt, 2.0, 1e-3);
    EXPECT_NEAR(times[1] - failedAt, 4.0, 1e-3);
    EXPECT_NEAR(times[2] - failedAt, 8.0, 1e-3);

    // Revenue stores coins + 300 three times over: still 350, as coins is this frame's copy.
    post(tvx::ads::AdEventType::RevenuePaid, AdKind::Rewarded, ads_data::applovin_reword);
    frames(1);
    EXPECT_EQ(tvx::Settings::get("coins"), 350);
}

TEST_F(load_adsTest, HandlersGoWithTheirLoadAdsSoAScenesComingBackDoNotPileThemUp) {
    tvxtest::installRecordingNetwork();
    tvx::Settings::set("coins", 50);
    tvx::ads::AdCallbacks& rewarded = tvx::ads::AdSdk::rewarded();
    load_ads* first = makeLoadAds();
    frames(1);
    // The count is taken as a baseline, so the test watches for growth and does not depend on how
    // many handlers one load_ads adds. The check below makes sure that it is not comparing zero
    // with zero.
    const size_t one = rewarded.onLoaded.size();
    ASSERT_GE(one, 1u);
    // A scene with a load_ads opened a hundred times over a session.
    for (int i = 0; i < 100; ++i) {
        // If a destroyed load_ads left its handlers behind, the list would end at 101 times the
        // baseline.
        tvx::destroy(&first->object());
        frames(1); // gone at the end of the frame
        first = makeLoadAds();
        frames(1);
    }
    EXPECT_EQ(rewarded.onLoaded.size(), one) << "the old scenes' handlers are given back";
    EXPECT_EQ(tvx::ads::AdSdk::interstitial().onLoaded.size(), 0u)
        << "interstitial handlers only once requested";

    // The live one still hears its events, once.
    post(tvx::ads::AdEventType::RevenuePaid, AdKind::Rewarded, ads_data::applovin_reword);
    frames(1);
    EXPECT_EQ(tvx::Settings::get("coins"), 350);
}

TEST_F(load_adsTest, ShowingWithNoAdReadyDoesNothing) {
    tvxtest::RecordingNetwork* net = tvxtest::installRecordingNetwork();
    net->failRewarded = -1;
    net->failInterstitial = -1;
    load_ads* ads = makeLoadAds();
    frames(2);
    ads->showinter();
    ads->showReword();
    // The network records the shows it is asked for; an empty list means neither call got that
    // far.
    EXPECT_TRUE(net->shows.empty());
}

TEST_F(load_adsTest, AReadyRewardedAdIsShownOnceAndReloadedWhenClosed) {
    load_ads* ads = makeLoadAds();
    frames(2); // the house network fills both
    ASSERT_TRUE(tvx::ads::AdSdk::isRewardedAdReady(ads_data::applovin_reword));
    ads->showReword();
    EXPECT_EQ(HouseAds::instance().onScreen(), "rewarded");
    // Showing uses up the loaded ad at once, before a frame has run, so a second show would find
    // nothing ready.
    EXPECT_FALSE(tvx::ads::AdSdk::isRewardedAdReady(ads_data::applovin_reword));
    frames(1);
    EXPECT_EQ(tvx::Settings::get("coins"), 300); // paid on the impression
    HouseAds::instance().close();
    frames(2); // hidden, then the new load fills
    EXPECT_TRUE(tvx::ads::AdSdk::isRewardedAdReady(ads_data::applovin_reword));
}

TEST_F(load_adsTest, ADisplayFailureLoadsAgainAtOnce) {
    // Only the first show fails. The ad loaded in its place is ready two frames later: one for the
    // failure to arrive, one for the new load to fill.
    tvx::ads::houseFill().failShows = 1;
    load_ads* ads = makeLoadAds();
    frames(2);
    ads->showReword();
    EXPECT_EQ(HouseAds::instance().onScreen(), "");
    frames(2);
    EXPECT_TRUE(tvx::ads::AdSdk::isRewardedAdReady(ads_data::applovin_reword));
    // The ad never appeared, so there was no impression and no revenue event to pay for.
    EXPECT_EQ(tvx::Settings::get("coins"), 0);
}

TEST_F(load_adsTest, TheEndedEventAdds100) {
    tvx::Settings::set("coins", 7);
    load_ads* ads = makeLoadAds();
    frames(1);
    // Called directly, not posted, so the 100 is stored without another frame: 7 becomes 107.
    ads->RewardedVideoAdEndedEvent();
    EXPECT_EQ(tvx::Settings::get("coins"), 107);
}

// Coins stored near the top of the range stop there; they do not wrap negative.
TEST_F(load_adsTest, CoinsStopAtTheTopOfTheirRange) {
    tvx::Settings::set("coins", 2147483600);
    load_ads* ads = makeLoadAds();
    frames(1);
    ads->RewardedVideoAdEndedEvent();
    EXPECT_EQ(tvx::Settings::get("coins"), 2147483647);
    post(tvx::ads::AdEventType::RevenuePaid, AdKind::Rewarded, ads_data::applovin_reword);
    frames(1);
    EXPECT_EQ(tvx::Settings::get("coins"), 2147483647);
}

} // namespace
