/*
 * Tests the ads plugin as the game drives it, through the components ads_manger and show_ads, with
 * the house network serving the ads. A test puts one of them on a new object and plays a few
 * frames, in which the plugin starts and its loads fill or fail. It then asks for an ad and reads
 * the outcome from HouseAds, the drawn objects or the log. The frames in between matter, because
 * load results and closings reach the plugin as events and not within the call.
 */
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/ads_manger.h"
#include "ads/show_ads.h"
#include "platform/AdsPlugin.h"
#include "platform/Button.h"
#include "platform/Object.h"
#include "platform/Settings.h"

namespace {

class PluginAdsTest : public tvxtest::AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // Set after the base set-up, which clears the identifiers, and before a test creates its
        // component, whose start needs them. Two networks get a full set, applovin and fan, so one
        // can take over when the other has no fill.
        idsholder::ids.sdk_key = "key";
        idsholder::ids.banner_applovin = "b-al";
        idsholder::ids.inter_applovin = "i-al";
        idsholder::ids.reword_applovin = "r-al";
        idsholder::ids.banner_fan = "b-fan";
        idsholder::ids.inter_fan = "i-fan";
        idsholder::ids.reword_fan = "r-fan";
    }
    static HouseAds& house() { return HouseAds::instance(); }
    static tvx::Object* find(const char* path) { return scene().find(path, true); }
};

TEST_F(PluginAdsTest, TheManagerStartsThePluginWithABottomBanner) {
    tvx::Object* o = tvx::Object::create("Ads");
    o->addComponent<ads_manger>();
    frames(1);
    EXPECT_TRUE(tvx::ads::AdsPlugin::isInitialized());
    EXPECT_TRUE(tvx::ads::AdsPlugin::bannerShown());
    EXPECT_TRUE(house().bannerShown());
    ASSERT_NE(find("House Banner/Strip"), nullptr);

    // The object is gone at the end of the frame, hence the frame before the banner is checked.
    tvx::destroy(o);
    frames(1);
    EXPECT_FALSE(house().bannerShown());
}

TEST_F(PluginAdsTest, ShowAdsStartsThePluginWithoutABanner) {
    tvx::Object::create("Ads")->addComponent<show_ads>();
    frames(1);
    EXPECT_TRUE(tvx::ads::AdsPlugin::isInitialized());
    EXPECT_FALSE(house().bannerShown());
}

// Through ads_manger or show_ads a rewarded video only logs, watched or skipped.
TEST_F(PluginAdsTest, APluginRewardedVideoPaysNothingAndLogsHowItEnded) {
    struct Case {
        bool watchToEnd;
        const char* line;
    };
    for (const Case c : {Case{false, "Closed rewarded from: applovin -> Completed False"},
                         Case{true, "Closed rewarded from: applovin -> Completed True"}}) {
        SCOPED_TRACE(c.line);
        // Drops the previous case's lines, so a match below comes from this video.
        tvx::log::clear();
        auto* ads = tvx::Object::create("Ads")->addComponent<show_ads>();
        frames(2); // the plugin's loads fill
        ads->showreword();
        ASSERT_EQ(house().onScreen(), "rewarded");
        if (c.watchToEnd)
            frames(int(HouseAds::kRewardedSeconds * 60) + 2);
        else
            find("House Ad/Panel/Close")->getComponent<tvx::Button>()->press();
        frames(2);
        EXPECT_EQ(house().onScreen(), "");
        EXPECT_TRUE(tvx::log::contains(c.line));
        // Checks for the key itself, so even a stored count of 0 would fail.
        EXPECT_FALSE(tvx::Settings::has("coins"));
        // Each case makes its own show_ads; this one goes first so that two never run side by
        // side.
        tvx::destroy(&ads->object());
        frames(1);
    }
}

TEST_F(PluginAdsTest, AnInterstitialCanBeClosedOnlyAfterAFewSeconds) {
    auto* ads = tvx::Object::create("Ads")->addComponent<ads_manger>();
    frames(2);
    ads->showinter();
    ASSERT_EQ(house().onScreen(), "interstitial");
    frames(1);
    tvx::Object* close = find("House Ad/Panel/Close");
    ASSERT_NE(close, nullptr);
    // The button exists from the start but stays switched off until kCloseAfterSeconds have
    // passed, which the frames below play through with one to spare.
    EXPECT_FALSE(close->activeSelf());
    frames(int(HouseAds::kCloseAfterSeconds * 60) + 1);
    EXPECT_TRUE(close->activeSelf());
    close->getComponent<tvx::Button>()->press();
    EXPECT_EQ(house().onScreen(), "");
    frames(2); // closed, then reloaded
    EXPECT_TRUE(tvx::ads::AdsPlugin::isInterstitialAvailable());
}

TEST_F(PluginAdsTest, ShowingBeforeAnythingFilledDoesNothing) {
    tvx::ads::houseFill().failLoads = -1;
    auto* ads = tvx::Object::create("Ads")->addComponent<show_ads>();
    frames(3);
    ads->showinter();
    ads->showreword();
    EXPECT_EQ(house().onScreen(), "");
}

TEST_F(PluginAdsTest, WhenTheFirstNetworkHasNoFillTheNextOneServes) {
    // The count is used up one failed load at a time: applovin's interstitial takes it from 2 to
    // 1, its rewarded video from 1 to 0, and fan's loads then fill. That is why the closing line
    // below names fan, with Completed False because the video is closed early.
    tvx::ads::houseFill().failLoads = 2; // the applovin adapter's interstitial and rewarded loads
    auto* ads = tvx::Object::create("Ads")->addComponent<show_ads>();
    frames(3);
    ads->showreword();
    ASSERT_EQ(house().onScreen(), "rewarded");
    house().close();
    frames(1);
    EXPECT_TRUE(tvx::log::contains("Closed rewarded from: fan -> Completed False"));
}

TEST_F(PluginAdsTest, AnAdOnScreenIsDrawnAgainAfterASceneChange) {
    auto* ads = tvx::Object::create("Ads")->addComponent<show_ads>();
    frames(2);
    ads->showinter();
    frames(1);
    // What a scene change does to the drawn objects.
    tvx::destroy(find("House Ad"));
    // The drawn object goes while HouseAds still holds the ad as showing, so it has to build the
    // panel anew within these frames.
    frames(2);
    EXPECT_EQ(house().onScreen(), "interstitial");
    EXPECT_NE(find("House Ad/Panel"), nullptr);
}

} // namespace
