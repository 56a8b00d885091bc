/*
 * Tests the panel that announces an interstitial: when it may open, and the timed path from notice
 * to advertisement to closing. It needs a stored "FirstOpen" value and a loaded interstitial, so
 * the tests set the preference and let the ads load before they call the panel. One further test
 * covers the app-open flag.
 */
#include "engine/core/GameObject.h"
#include "engine/sdk/MobileAds.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "services/AdsManager.h"
#include "services/AppOpenLoad.h"
#include "services/CheckInterstitialLoad.h"
#include "tests/services/AdsFixture.h"

#include <gtest/gtest.h>

using KorvelScripts::CheckInterstitialLoad;

namespace {

class CheckInterstitialLoadTest : public hunt::test::AdsFixture {
protected:
    CheckInterstitialLoad& MakePanel() {
        auto* object = engine::GameObject::Create("AdMayLoadPanel");
        canvas_ = object->AddComponent<engine::Canvas>();
        // The canvas starts hidden, so finding it enabled later means that the panel opened it.
        canvas_->SetEnabled(false);
        auto* panel = object->AddComponent<CheckInterstitialLoad>();
        notice_ = engine::GameObject::Create("AdMayLoad");
        panel->adMayLoad = notice_.get();
        return *panel;
    }
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::GameObject> notice_;
};

} // namespace

TEST_F(CheckInterstitialLoadTest, OpensOnlyAfterALevelWasStartedAndWithAnInterstitialReady) {
    struct Case {
        const char* name;
        bool levelStarted;
        bool interstitialReady;
        bool opens;
    };
    // Each of the first two cases lacks one condition, and the third has both.
    for (Case c : {Case{"fresh install", false, true, false}, Case{"no interstitial", true, false, false},
                   Case{"both", true, true, true}}) {
        SCOPED_TRACE(c.name);
        Restart();
        QuickNetworks();
        engine::MobileAds::Settings().fill = c.interstitialReady;
        // The value is written in each case, 0 included, so nothing carries over from the case
        // before.
        engine::PlayerPrefs::SetInt("FirstOpen", c.levelStarted ? 1 : 0);
        AdsManager& ads = MakeManager();
        LetAdsLoad();
        CheckInterstitialLoad& panel = MakePanel();
        panel.ConditionalInterstitialLoad();
        EXPECT_EQ(canvas_->enabled(), c.opens);
        // The banner may not exist when the network gives no fill, so it is checked before its
        // visibility is read.
        bool bannerShown =
            ads.Large_Banner_View_Left_Bottom && ads.Large_Banner_View_Left_Bottom->isVisible();
        EXPECT_EQ(bannerShown, c.opens) << "no banner without the panel";
    }
}

TEST_F(CheckInterstitialLoadTest, ShowsTheInterstitialAfterTwoSecondsAndClosesTwoSecondsLater) {
    engine::PlayerPrefs::SetInt("FirstOpen", 1);
    AdsManager& ads = MakeManager();
    LetAdsLoad();
    CheckInterstitialLoad& panel = MakePanel();
    // Opening the panel must bring the slowed clock back to normal speed.
    engine::Time::SetTimeScale(0.3f);
    panel.ConditionalInterstitialLoad();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(log_.Count(engine::LogLevel::Info, "pppp"), 1);
    // The checks fall at 1.9, 2.1 and 4.1 s: before the advertisement, just after it opens, and
    // after the panel has closed two seconds later.
    Seconds(1.9f);
    EXPECT_FALSE(AdShowing());
    Seconds(0.2f);
    EXPECT_TRUE(AdShowing());
    EXPECT_FALSE(notice_->activeSelf());
    EXPECT_TRUE(canvas_->enabled());
    Seconds(2.0f);
    EXPECT_FALSE(canvas_->enabled());
    EXPECT_FALSE(ads.Large_Banner_View_Left_Bottom->isVisible());
}

TEST_F(CheckInterstitialLoadTest, TheAppOpenFlagIsClearedAtTheFirstFrame) {
    AppOpenLoad::loadAppOpenAd = true;
    engine::GameObject::Create("AppOpen")->AddComponent<AppOpenLoad>();
    // Adding the component does not clear the flag yet; that happens in the first frame.
    EXPECT_TRUE(AppOpenLoad::loadAppOpenAd);
    Frames(1);
    EXPECT_FALSE(AppOpenLoad::loadAppOpenAd);
}
