/*
 * Drives AdsManager through whole advertisement lifecycles on simulated networks: loading,
 * showing, falling back to the second network, paying rewards, the ad-break countdown and the
 * internet check. A typical test sets the network behaviour first, then calls Loaded, asks for a
 * show, steps frames and ends the advertisement with WatchAd or CloseAd. Network settings that
 * affect loading have to be in place before Loaded, because the loads run inside it. Results are
 * read from the manager's public fields, from the placeholder on screen and from counted log
 * lines.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/sdk/AdPlaceholder.h"
#include "engine/sdk/MobileAds.h"
#include "engine/sdk/VideoAds.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/FallbackAds.h"
#include "tests/services/AdsFixture.h"
#include "ui/UiGamePlay.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using engine::LogLevel;

namespace {

class AdsManagerTest : public hunt::test::AdsFixture {
protected:
    // A manager online with everything loaded.
    AdsManager& Loaded() {
        AdsManager& ads = MakeManager();
        LetAdsLoad();
        return ads;
    }
    // Starts a rewarded show with a callback that counts.
    void ShowRewarded(AdsManager& ads, int* paid) {
        // The callback holds a raw pointer to the caller's counter, so that counter must outlive
        // the show.
        ads.RewardVideoCompletedAction = [paid] { ++*paid; };
        ads.ShowRewardVideoWithFallback();
        // A rewarded video does not open within the call itself. It needs running frames, and two
        // are enough.
        Frames(2);
    }
};

// Notes the low-end flag at its first frame.
class FlagReader : public engine::Behaviour {
public:
    // Reading in Start shows what another component would find on its own first frame, after the
    // manager has woken.
    void Start() override { seen = AdsManager::isLowEndDevice; }
    bool seen = false;
};

} // namespace

TEST_F(AdsManagerTest, LowEndFlagIsSetAtWakeFromTheSystemMemory) {
    struct Case {
        int megabytes;
        bool lowEnd;
    };
    // 2000 and 2001 megabytes sit on either side of the limit: 2000 still counts as low-end, 2001
    // does not.
    for (Case c : {Case{2000, true}, Case{2001, false}, Case{512, true}}) {
        SCOPED_TRACE(c.megabytes);
        Restart();
        engine::Application::SetSystemMemorySizeOverride(c.megabytes);
        // The flag starts at the opposite of the expected value, so a pass proves that waking
        // wrote it and that it was not left over from the previous case.
        AdsManager::isLowEndDevice = !c.lowEnd;
        engine().BeginBuild();
        engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>()->SetEnabled(false);
        auto* reader = engine::GameObject::Create("Reader")->AddComponent<FlagReader>();
        engine().EndBuild();
        EXPECT_EQ(AdsManager::isLowEndDevice, c.lowEnd) << "set at wake, also while disabled";
        Frames(1);
        EXPECT_EQ(reader->seen, c.lowEnd) << "other components' first frame sees it";
        EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    }
}

TEST_F(AdsManagerTest, ASecondCopyRemovesItselfAndTheFirstKeepsItsBanners) {
    AdsManager& first = Loaded();
    // Holding the first manager's banner lets the later comparison show that it is the same object
    // and not a reloaded one.
    auto banner = first.Small_Banner_View_Right_Top;
    ASSERT_TRUE(banner && banner->isLoaded());
    auto* second = engine::GameObject::Create("Copy")->AddComponent<AdsManager>();
    // The reference is taken while the copy still exists. It turns false once the object is
    // destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> copy = second->gameObject();
    Frames(1);
    EXPECT_FALSE(copy) << "the copy's object is gone at the end of its first frame";
    EXPECT_EQ(AdsManager::Instance.get(), &first);
    EXPECT_EQ(first.Small_Banner_View_Right_Top, banner);
    first.ShowBannerTopRight();
    EXPECT_TRUE(banner->isDrawn());
}

TEST_F(AdsManagerTest, AFirstBannerShowInitialisesAndShowsNothingTheNextShows) {
    // A disabled manager does not initialise by itself, so the first show call has to do it. That
    // call loads the banners hidden, and a second call is needed to draw them.
    AdsManager& ads = MakeManager(false);
    EXPECT_FALSE(ads.isAdInitialized) << "not started while disabled";
    ads.ShowBannerTopRight();
    EXPECT_TRUE(ads.isAdInitialized);
    LetAdsLoad();
    ASSERT_TRUE(ads.Small_Banner_View_Right_Top->isLoaded());
    EXPECT_FALSE(ads.Small_Banner_View_Right_Top->isDrawn()) << "loaded hidden";
    ads.ShowBannerTopRight();
    ads.ShowRectBanner();
    EXPECT_TRUE(ads.Small_Banner_View_Right_Top->isDrawn());
    EXPECT_TRUE(ads.Large_Banner_View_Left_Bottom->isDrawn());
    ads.HideBannerTopRight();
    ads.HideRectBanner();
    EXPECT_FALSE(ads.Small_Banner_View_Right_Top->isDrawn());
    EXPECT_FALSE(ads.Large_Banner_View_Left_Bottom->isDrawn());
    ads.Large_Banner_Destroy_Left_Bottom();
    ads.ShowRectBanner(); // nothing held: nothing happens
    EXPECT_FALSE(ads.Large_Banner_View_Left_Bottom);
}

TEST_F(AdsManagerTest, OfflineShowsDoNothingWhileHidesStillInitialise) {
    // Reachability is cut before the manager is made, because its first enabled frame already
    // looks at it.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    AdsManager& ads = MakeManager();
    Frames(1);
    EXPECT_FALSE(ads.isAdInitialized) << "the first enabled frame found no internet";
    ads.ShowBannerTopRight();
    ads.ShowRectBanner();
    ads.ShowInterstitial();
    ads.ShowInterstitialWithFallback();
    // This is time enough for a load to finish, so the missing banner below means that none was
    // started, not that one is still on its way.
    LetAdsLoad();
    EXPECT_FALSE(ads.isAdInitialized);
    EXPECT_FALSE(ads.Small_Banner_View_Right_Top);
    EXPECT_FALSE(AdShowing());
    ads.HideRectBanner();
    EXPECT_TRUE(ads.isAdInitialized) << "a hide initialises even offline";
}

TEST_F(AdsManagerTest, InterstitialsComeFromThePrimaryThenTheFallbackThenANewLoad) {
    struct Case {
        const char* name;
        bool primaryFills;
        bool fallbackFills;
        bool shows;
        bool newLoadAsked;
    };
    const std::vector<Case> cases = {
        {"primary ready", true, true, true, false},
        {"fallback ready", false, true, true, false},
        {"fallback initialised but empty", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restart gives each case a fresh engine. The quick delays are applied again after it, and
        // the fill flags are set before Loaded, since the loads there depend on them.
        Restart();
        QuickNetworks();
        engine::MobileAds::Settings().fill = c.primaryFills;
        engine::VideoAds::Settings().fill = c.fallbackFills;
        AdsManager& ads = Loaded();
        ads.ShowInterstitialWithFallback();
        // One frame passes before the check, so a show that opens on the next frame counts too.
        Frames(1);
        EXPECT_EQ(AdShowing(), c.shows);
        if (c.shows) {
            WatchAd();
        }
    }
}

TEST_F(AdsManagerTest, WithoutAnyNetworkReadyTheInterstitialIsLoadedAgain) {
    // With 100 s to initialise against the 0.5 s that LetAdsLoad runs, the fallback cannot step
    // in, which leaves a new load as the one way out.
    engine::VideoAds::Settings().initDelay = 100.0f; // the fallback never gets ready
    AdsManager& ads = Loaded();
    ASSERT_TRUE(ads.interstitial);
    ads.interstitial->Destroy(); // a used ad, as after a failed show
    ads.ShowInterstitialWithFallback();
    // No frame has run since the call, so the old advertisement is released within the call
    // itself.
    EXPECT_FALSE(ads.interstitial) << "the old one is let go while the new one loads";
    LetAdsLoad();
    ASSERT_TRUE(ads.interstitial);
    EXPECT_TRUE(ads.interstitial->CanShowAd());
    ads.ShowInterstitial();
    EXPECT_TRUE(AdShowing());
}

TEST_F(AdsManagerTest, AClosedInterstitialIsReplacedByANewOne) {
    AdsManager& ads = Loaded();
    // Kept for comparison: after the close, the manager must hold a different advertisement that
    // can be shown again.
    auto first = ads.interstitial;
    ads.ShowInterstitial();
    CloseAd();
    LetAdsLoad();
    ASSERT_TRUE(ads.interstitial);
    EXPECT_NE(ads.interstitial, first);
    EXPECT_TRUE(ads.interstitial->CanShowAd());
}

TEST_F(AdsManagerTest, ARewardedVideoWatchedToTheEndPaysItsCallbackOnce) {
    AdsManager& ads = Loaded();
    int paid = 0;
    ShowRewarded(ads, &paid);
    EXPECT_EQ(log_.Count(LogLevel::Info, "Showing rewarded ad."), 1);
    // The reward and the closing line are expected once the video has run its full second.
    WatchAd();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(log_.Count(LogLevel::Info, "Rewarded ad granted a reward: 1 Reward"), 1);
    EXPECT_EQ(log_.Count(LogLevel::Info, "Rewarded ad full screen content closed."), 1);
    EXPECT_EQ(log_.Count(LogLevel::Info, "Rewarded ad paid 1000 USD."), 1);

    // A later show that stores no callback of its own pays nobody.
    LetAdsLoad();
    ads.ShowRewardVideoWithFallback();
    Frames(2);
    WatchAd();
    // The count stays at 1, so the first callback was dropped once it had been paid.
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsManagerTest, ARewardedVideoClosedEarlyPaysNothingAndItsCallbackIsNotKeptForTheNextShow) {
    AdsManager& ads = Loaded();
    int paid = 0;
    ShowRewarded(ads, &paid);
    // The video has been up for about two frames of its one second, so closing it now earns no
    // reward.
    CloseAd();
    EXPECT_EQ(paid, 0);
    LetAdsLoad();
    // No new callback is stored before this show. If the old one had survived the early close, it
    // would be paid here and the counter would read 1.
    ads.ShowRewardVideoWithFallback();
    Frames(2);
    WatchAd();
    EXPECT_EQ(paid, 0) << "the earlier screen's reward is not paid by a later show";
}

TEST_F(AdsManagerTest, ACallbackStoredRightAfterTheCallStillReceivesTheReward) {
    AdsManager& ads = Loaded();
    int paid = 0;
    ads.ShowRewardVideoWithFallback();
    // No frame has run between the call and this assignment. A manager that took its callback
    // inside the call would miss it and pay nobody.
    ads.RewardVideoCompletedAction = [&paid] { ++paid; };
    Frames(2);
    WatchAd();
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsManagerTest, ARewardOfAScreenThatIsGoneIsNeverCalled) {
    AdsManager& ads = Loaded();
    auto* screen = engine::GameObject::Create("Store");
    int paid = 0;
    // Set ties the callback to the store object. Once that object is destroyed, the callback must
    // not run, even though the video is watched to its end.
    ads.RewardVideoCompletedAction.Set(screen, [&paid] { ++paid; });
    ads.ShowRewardVideoWithFallback();
    Frames(2);
    engine::Object::Destroy(screen);
    WatchAd();
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsManagerTest, AThrowingRewardCallbackIsSwallowed) {
    AdsManager& ads = Loaded();
    // The exception must stay inside the manager: no error is logged and the closing line still
    // appears, so the show finishes in its usual order.
    ads.RewardVideoCompletedAction = [] { throw std::runtime_error("screen gone"); };
    ads.ShowRewardVideoWithFallback();
    Frames(2);
    WatchAd();
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
    EXPECT_EQ(log_.Count(LogLevel::Info, "Rewarded ad full screen content closed."), 1);
}

TEST_F(AdsManagerTest, RewardedVideosFallBackToTheSecondNetworkAndPayOnlyWhenOneIsWatched) {
    struct Case {
        const char* name;
        bool fallbackFills;
        int paid;
    };
    for (Case c : {Case{"fallback fills", true, 1}, Case{"neither fills", false, 0}}) {
        SCOPED_TRACE(c.name);
        Restart();
        QuickNetworks();
        // Clearing the log makes the counts of 1 below belong to this case alone.
        log_.Clear();
        // The first network never fills here, so a video on screen can only come from the second
        // one.
        engine::MobileAds::Settings().fill = false;
        engine::VideoAds::Settings().fill = c.fallbackFills;
        AdsManager& ads = Loaded();
        EXPECT_EQ(log_.Count(LogLevel::Error, "Rewarded ad failed to load an ad with error : "), 1);
        int paid = 0;
        ShowRewarded(ads, &paid);
        EXPECT_EQ(AdShowing(), c.fallbackFills);
        if (c.fallbackFills) {
            WatchAd();
        } else {
            // The second network is initialised but empty, so it is still asked for the show and
            // reports the failure itself. That differs from a network that never got ready.
            EXPECT_EQ(log_.Count(LogLevel::Error, "Failed to show ad Android_Rewarded: NOT_READY"), 1);
        }
        EXPECT_EQ(paid, c.paid);
    }
}

TEST_F(AdsManagerTest, ARewardedShowWithNothingReadyLogsAndLoadsAgain) {
    // Neither network can show anything: the second needs 100 s to initialise, and the first gets
    // no fill.
    engine::VideoAds::Settings().initDelay = 100.0f;
    engine::MobileAds::Settings().fill = false;
    AdsManager& ads = Loaded();
    // The first load has already logged its messages. Clearing them means that the one "Loading
    // rewarded ad." counted below is the new attempt.
    log_.Clear();
    int paid = 0;
    ShowRewarded(ads, &paid);
    EXPECT_EQ(log_.Count(LogLevel::Error, "Rewarded ad is not ready yet."), 1);
    EXPECT_EQ(log_.Count(LogLevel::Info, "Loading rewarded ad."), 1);
    EXPECT_FALSE(AdShowing());
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsManagerTest, ARewardedShowAskedForWhileTimeStandsStillWaitsForTimeToRun) {
    AdsManager& ads = Loaded();
    // At time scale 0 the pending show makes no progress. Twelve frames pass, two in ShowRewarded
    // and ten here, without a video, and two frames at normal speed then open it.
    engine::Time::SetTimeScale(0.0f);
    int paid = 0;
    ShowRewarded(ads, &paid);
    Frames(10);
    EXPECT_FALSE(AdShowing());
    engine::Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_TRUE(AdShowing());
}

TEST_F(AdsManagerTest, TheAdBreakCountsDownInRealTimeThenCloses) {
    AdsManager& ads = Loaded();
    // Game time stands still for the whole test, so a countdown that waited on scaled time would
    // stay at "3" for good.
    engine::Time::SetTimeScale(0.0f); // a paused game
    ads.Show_inter_AdBreak();
    struct Step {
        float at;
        const char* text;
    };
    EXPECT_TRUE(ads.AdsBreak->isActiveAndEnabled());
    EXPECT_TRUE(AdShowing()) << "the interstitial is asked for as the countdown starts";
    float now = 0.0f;
    // Each pair of samples brackets a change: "3" becomes "2" between 0.45 and 0.55 s, and "2"
    // becomes "1" between 1.05 and 1.15 s. The overlay is still open at 1.75 s and must be closed
    // by 1.85 s.
    for (Step s : {Step{0.0f, "3"}, Step{0.45f, "3"}, Step{0.55f, "2"}, Step{1.05f, "2"}, Step{1.15f, "1"},
                   Step{1.75f, "1"}}) {
        SCOPED_TRACE(s.at);
        // The table holds absolute times, so just the difference is stepped: going from 0.45 to
        // 0.55 runs 0.1 s.
        Seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(ads.Timer->text(), s.text);
        EXPECT_TRUE(ads.AdsBreak->isActiveAndEnabled());
    }
    Seconds(0.1f);
    EXPECT_FALSE(ads.AdsBreak->isActiveAndEnabled());
    // The text is back at its starting value, ready for the next break.
    EXPECT_EQ(ads.Timer->text(), "3");
}

TEST_F(AdsManagerTest, AnAdBreakClosedEarlyStaysHidden) {
    AdsManager& ads = Loaded();
    ads.ShowInterstitialWithAdBreak();
    Seconds(0.2f);
    // The overlay is closed at 0.2 s, while the countdown would still have more than a second and
    // a half to run.
    ads.Closeadbreak();
    EXPECT_FALSE(ads.AdsBreak->isActiveAndEnabled());
    // Four half-second looks cover 2 s, past the point where the countdown would have ended, so a
    // late step that reopened the overlay would be noticed.
    for (int i = 0; i < 4; ++i) {
        Seconds(0.5f);
        EXPECT_FALSE(ads.AdsBreak->isActiveAndEnabled());
    }
}

TEST_F(AdsManagerTest, TheReachabilityLoopCallsBackOnlineOnceThenReturnsToItsSlowPace) {
    // The manager stays disabled throughout, and the internet check is expected to run all the
    // same.
    AdsManager& ads = MakeManager(false);
    auto* hud = engine::GameObject::Create("Hud")->AddComponent<KorvelScripts::UiGamePlay>();
    auto* prompt = engine::GameObject::Create("EnableWifi")->AddComponent<engine::Canvas>();
    hud->uiCanvases.EnableWifi = prompt;
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // This runs just past one slow interval of 20 s, in steps of 0.1 s.
    Seconds(20.1f, 0.1f);
    EXPECT_FALSE(ads.iConnected);
    ads.internetUrgentCheck = true; // the HUD waits for the internet
    // The shorter interval takes effect from the next check on. The wait already under way keeps
    // its old length, which is why another 20 s are run before looking at the prompt.
    ads.CheckintervalInternet = 2.0f;
    Seconds(20.0f, 0.1f);
    EXPECT_TRUE(prompt->enabled());
    EXPECT_EQ(ads.CheckintervalInternet, 2.0f) << "urgent from the first check after the flag";
    // The check has to survive this call, since the later expectations depend on it still running.
    engine::RoutineRunner::KillAll(); // what the loading scene does
    engine::Time::SetTimeScale(0.0f);
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Five seconds are more than two urgent intervals of 2 s, so a check that ran on real time
    // would have closed the prompt here.
    Seconds(5.0f, 0.1f);
    EXPECT_TRUE(prompt->enabled()) << "no check while time stands still";
    engine::Time::SetTimeScale(1.0f);
    // Just over one urgent interval of game time is enough for the check to see the connection,
    // close the prompt, clear the urgent flag and go back to 20 s.
    Seconds(2.1f, 0.1f);
    EXPECT_FALSE(prompt->enabled());
    EXPECT_TRUE(ads.iConnected);
    EXPECT_FALSE(ads.internetUrgentCheck);
    EXPECT_EQ(ads.CheckintervalInternet, 20.0f);
}

TEST_F(AdsManagerTest, TestModeLoadsTheNetworksTestUnits) {
    // This outer build surrounds the one inside MakeManager, so the test ids and the mode can
    // still be set before the build closes. The manager is enabled last, when its settings are
    // complete.
    engine().BeginBuild();
    AdsManager& ads = MakeManager(false);
    ads.testBannerID = "test/banner";
    ads.testInterstitialID = "test/interstitial";
    ads.testRewardedID = "test/rewarded";
    ads.enableTestMode = true;
    ads.SetEnabled(true);
    engine().EndBuild();
    LetAdsLoad();
    EXPECT_EQ(ads.Small_Banner_View_Right_Top->adUnitId(), "test/banner");
    EXPECT_EQ(ads.Large_Banner_View_Left_Bottom->adUnitId(), "test/banner");
    EXPECT_EQ(ads.interstitial->adUnitId(), "test/interstitial");
    EXPECT_EQ(ads._rewardedAd->adUnitId(), "test/rewarded");
}

TEST_F(AdsManagerTest, ARewardedVideoThatFailsToOpenIsLoggedAndLoadedAgain) {
    AdsManager& ads = Loaded();
    // This reference keeps the failing video within reach after the manager has let go of it, so
    // that its destruction can be checked.
    auto failing = ads._rewardedAd;
    // Failure is switched on after loading, so a video is ready and just its opening goes wrong.
    engine::MobileAds::Settings().showFails = true;
    int paid = 0;
    ShowRewarded(ads, &paid);
    EXPECT_EQ(log_.Count(LogLevel::Error, "Rewarded ad failed to open full screen content with error : "), 1);
    EXPECT_EQ(log_.Count(LogLevel::Info, "Destroying rewarded ad."), 1);
    EXPECT_TRUE(failing->isDestroyed());
    // The replacement is a new load, which needs time of its own before it can be compared with
    // the failed video.
    LetAdsLoad();
    ASSERT_TRUE(ads._rewardedAd);
    EXPECT_NE(ads._rewardedAd, failing);
    EXPECT_EQ(paid, 0);
}
