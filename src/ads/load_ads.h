#pragma once
// Interstitials and rewarded ads straight through the mediation SDK, with the
// ad units of ads_data: loads them, reloads after each showing, retries failed
// loads after 2, 4, 8, 16, 32 and then 64 seconds, and pays coins into the
// stored "coins" when a rewarded ad reports its revenue.
//
// Handlers are subscribed, never removed while their load_ads lives: each
// RequestReword or RequestInterstitial adds them once more, and each copy runs
// per event. They go with their load_ads, whose scene may come back many times.
#include <boost/describe.hpp>

#include "platform/Component.h"

class load_ads : public tvx::Component {
  public:
    int retryAttempt = 0;  // consecutive failed interstitial loads
    int retryAttemptl = 0; // consecutive failed rewarded-ad loads
    int coins = 0;         // the stored "coins", read every frame

    static constexpr int kRevenueCoins = 300;
    static constexpr int kEndedEventCoins = 100;
    // Seconds before the next load after `attempts` failures in a row.
    static float retryDelay(int attempts);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void showinter();
    void showReword();
    void RequestInterstitial();
    void RequestReword();
    void RewardedVideoAdEndedEvent();
    void LoadRewardedAd();
    void LoadInterstitial();

    BOOST_DESCRIBE_CLASS(load_ads, (tvx::Component),
                         (retryAttempt, retryAttemptl, coins, showinter, showReword, RequestInterstitial,
                          RequestReword, RewardedVideoAdEndedEvent, LoadRewardedAd, LoadInterstitial),
                         (), ())
};
