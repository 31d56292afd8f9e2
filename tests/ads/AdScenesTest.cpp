// The ads in the scenes the game ships: the loader's own document, the menu's
// banner and coin button, the coins on the HUD and the interstitial at a death.
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/load_ads.h"
#include "app/GameDump.h"
#include "core/GameManager.h"
#include "platform/Button.h"
#include "platform/Dump.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "player/PlayerHealth.h"

namespace {

// Plays the shipped scenes by their number in the build list: 0 is the loader, 1 the menu and 2 a
// level with a player. The base set-up runs first, so the ad state is already reset when a test
// loads its first scene.
class AdScenes : public tvxtest::AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        ASSERT_TRUE(tvx::SceneManager::loadBuildList());
    }
    static int current() { return tvx::SceneManager::currentSceneNumber(); }
    static tvx::Object* find(const char* path) { return scene().find(path, true); }
    // Presses the button component directly, with no pointer involved. The ASSERT leaves only this
    // helper, so after a missing path the calling test still runs on.
    static void click(const char* path) {
        tvx::Object* o = find(path);
        ASSERT_NE(o, nullptr) << path;
        o->getComponent<tvx::Button>()->press();
    }
    // Plays until scene `n` is current (the scene loader takes a few frames).
    static void playUntilScene(int n) {
        // The limit of 600 frames turns a scene that never arrives into a failure at the ASSERT
        // below instead of an endless loop.
        for (int i = 0; i < 600 && current() != n; ++i)
            frames(1);
        ASSERT_EQ(current(), n);
    }
};

TEST_F(AdScenes, TheLoaderPlaysOfflineFromTheShippedDocumentIntoTheMenuWithItsBanner) {
    ASSERT_TRUE(tvx::SceneManager::loadScene(0));
    playUntilScene(1);
    EXPECT_EQ(idsholder::ids.sdk_key, "tolvex-house-sdk-key");
    EXPECT_EQ(idsholder::ids.reword_fan, "tolvex-house-fan-rewarded");
    frames(2);
    EXPECT_TRUE(HouseAds::instance().bannerShown());
    EXPECT_NE(find("House Banner/Strip"), nullptr);
    EXPECT_TRUE(
        tvx::log::contains("<color=green>[AdmobServer] Ad units loaded successfully from server.</color>"));
}

TEST_F(AdScenes, AFailedDownloadOffersRetryWhichDownloadsAgain) {
    // A path that does not exist makes the download fail; the fixture's reset clears the override
    // after the test.
    load_ids::urlOverride = "file:///no/such/folder/adunits.json";
    ASSERT_TRUE(tvx::SceneManager::loadScene(0));
    frames(3);
    ASSERT_EQ(current(), 0);
    // Without this check an empty message would still match the status text below, which is built
    // from the same string.
    ASSERT_FALSE(load_ids::failure.empty());
    ASSERT_TRUE(find("Loader Canvas/Retry")->activeInScene());
    EXPECT_EQ(find("Loader Canvas/Status")->getComponent<tvx::Text>()->text,
              "Could not load the ad settings:\n" + load_ids::failure);

    load_ids::urlOverride.clear(); // the network is back
    click("Loader Canvas/Retry");
    playUntilScene(1);
    EXPECT_EQ(idsholder::ids.sdk_key, "tolvex-house-sdk-key");
}

TEST_F(AdScenes, WatchingForCoinsPaysTheStoredCounterThatTheHudShows) {
    ASSERT_TRUE(tvx::SceneManager::loadScene(0));
    playUntilScene(1);
    frames(2);
    click("Menu/Canvas/Watch For Coins");
    ASSERT_EQ(HouseAds::instance().onScreen(), "rewarded");
    frames(1);
    // Paid one frame after the press, while the ad is still on screen, so the coins do not wait
    // for the video to end.
    EXPECT_EQ(tvx::Settings::get("coins"), 300);
    EXPECT_EQ(find("Ads Canvas/Coins")->getComponent<tvx::Text>()->text, "Coins: 300");
    // The video's length at 60 frames a second, plus two frames to spare; nothing presses Close,
    // so the ad has to end by itself.
    frames(int(HouseAds::kRewardedSeconds * 60) + 2);
    EXPECT_EQ(HouseAds::instance().onScreen(), "");

    ASSERT_TRUE(tvx::SceneManager::loadScene(2));
    frames(2);
    EXPECT_EQ(find("HUD/Coins")->getComponent<tvx::Text>()->text, "Coins: 300");
    EXPECT_FALSE(HouseAds::instance().bannerShown()) << "the banner went with the menu";
    EXPECT_EQ(find("House Banner"), nullptr);
}

TEST_F(AdScenes, TheFirstDeathInALevelShowsAnInterstitialAndTheNextTwoDoNot) {
    ASSERT_TRUE(tvx::SceneManager::loadScene(0));
    playUntilScene(1);
    // The death count is static and outlives the scene loads, so the three rounds count as 1, 2
    // and 3 although each has a new player.
    for (int death = 1; death <= 3; ++death) {
        SCOPED_TRACE(death);
        ASSERT_TRUE(tvx::SceneManager::loadScene(2));
        frames(3);
        tvx::Object* player = Tolvex::GameManager::_player.get();
        ASSERT_NE(player, nullptr);
        player->getComponent<PlayerHealth>()->laserDamage(1000.0f);
        frames(3);
        EXPECT_EQ(DeathInterstitial::deaths, death);
        EXPECT_EQ(HouseAds::instance().onScreen(), death == 1 ? "interstitial" : "");
        // Empties the screen for the next round; an interstitial left over from round 1 would fail
        // round 2's check for none.
        HouseAds::instance().close();
        frames(2);
    }
}

TEST_F(AdScenes, TheDumpShowsTheIdentifiersTheAdsOnScreenAndTheCoins) {
    Tolvex::provideDumpValues();
    ASSERT_TRUE(tvx::SceneManager::loadScene(0));
    playUntilScene(1);
    frames(2);
    click("Menu/Canvas/Watch For Coins");
    frames(1);
    const nlohmann::ordered_json ads = tvx::dump::snapshot(current())["ads"];
    EXPECT_EQ(ads["idsholder"]["inter_admob"], "tolvex-house-admob-interstitial");
    EXPECT_EQ(ads["bannerShown"], true);
    EXPECT_EQ(ads["onScreen"], "rewarded");
    EXPECT_EQ(ads["retries"]["retryAttemptl"], 0);
    EXPECT_EQ(ads["coins"], 300);
    // Providers are not tied to the scene, so they are removed here to keep them out of later
    // tests.
    tvx::dump::clearProviders();
}

TEST_F(AdScenes, FailedLoadsInTheMenuWaitForTheirRetry) {
    tvx::ads::houseFill().failLoads = -1;
    ASSERT_TRUE(tvx::SceneManager::loadScene(1));
    frames(3);
    const load_ads* ads = scene().findComponent<load_ads>();
    ASSERT_NE(ads, nullptr);
    // One failure is counted and its retry scheduled. The first wait is 2 seconds, far longer than
    // the three frames played, so the retry is still pending when the button is pressed and there
    // is no ad to show.
    EXPECT_EQ(ads->retryAttemptl, 1);
    EXPECT_TRUE(ads->isInvoking("LoadRewardedAd"));
    click("Menu/Canvas/Watch For Coins");
    EXPECT_EQ(HouseAds::instance().onScreen(), "");
}

} // namespace
