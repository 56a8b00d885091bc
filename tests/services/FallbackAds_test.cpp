/*
 * Drives the FallbackAds wrapper through the engine's VideoAds. The cases build the manager with
 * the shared fixture, let initialisation and loading run, then show an ad and end it by watching
 * or closing it. Outcomes are read from captured log lines and from counters raised by the reward
 * callbacks. Order matters: a show requested before loading has run only logs that nothing is
 * ready.
 */
#include "engine/core/GameObject.h"
#include "engine/sdk/VideoAds.h"
#include "services/AdsManager.h"
#include "services/FallbackAds.h"
#include "tests/services/AdsFixture.h"

#include <gtest/gtest.h>

using engine::LogLevel;

namespace {

using FallbackAdsTest = hunt::test::AdsFixture;

} // namespace

TEST_F(FallbackAdsTest, InitialisesAtWakeAndLoadsBothPlacements) {
    MakeManager(false);
    EXPECT_EQ(engine::VideoAds::gameId(), "game");
    LetAdsLoad();
    EXPECT_TRUE(engine::VideoAds::isInitialized());
    EXPECT_EQ(log_.Count(LogLevel::Info, "Ad Loaded: Android_Rewarded"), 1);
    EXPECT_EQ(log_.Count(LogLevel::Info, "Ad Loaded: Android_Interstitial"), 1);
}

TEST_F(FallbackAdsTest, ACompletedRewardedShowPaysTheScreensCallbackOnceThroughTheManager) {
    AdsManager& ads = MakeManager(false);
    LetAdsLoad();
    int paid = 0;
    int ownPaid = 0;
    ads.RewardVideoCompletedAction = [&paid] { ++paid; };
    // One watched video has to raise both counters to 1, the manager's and the wrapper's own, so
    // neither callback may replace the other.
    fallback_->RewardVideoCompletedAction = [&ownPaid] { ++ownPaid; };
    fallback_->ShowRewardedAd();
    WatchAd();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ownPaid, 1);
    fallback_->GiveReward(); // a second hand-over finds nothing left to pay
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ownPaid, 1);
}

TEST_F(FallbackAdsTest, InterstitialsAndSkippedVideosPayNothing) {
    AdsManager& ads = MakeManager(false);
    LetAdsLoad();
    int paid = 0;
    ads.RewardVideoCompletedAction = [&paid] { ++paid; };
    fallback_->ShowInterstitialAd();
    WatchAd();
    EXPECT_EQ(log_.Count(LogLevel::Info, "Interstitial Ad Completed"), 1);
    fallback_->ShowRewardedAd();
    CloseAd();
    EXPECT_EQ(paid, 0);
}

TEST_F(FallbackAdsTest, ShowsBeforeInitialisationOnlySayTheyAreNotReady) {
    MakeManager(false);
    fallback_->ShowInterstitialAd();
    fallback_->ShowRewardedAd();
    EXPECT_EQ(log_.Count(LogLevel::Info, "Interstitial ad is not ready yet"), 1);
    EXPECT_EQ(log_.Count(LogLevel::Info, "Rewarded ad is not ready yet"), 1);
    // A show that was queued instead of refused would appear during these frames.
    Frames(2);
    EXPECT_FALSE(AdShowing());
}

TEST_F(FallbackAdsTest, ExactlyOneLiveWrapperStaysRegistered) {
    MakeManager(false);
    auto* second = engine::GameObject::Create("Second")->AddComponent<FallbackAds>();
    EXPECT_EQ(FallbackAds::Instance.get(), fallback_.get());
    // Instance stays with the first wrapper until its object is destroyed, and after one frame it
    // must point at the second.
    engine::Object::Destroy(fallback_->gameObject());
    Frames(1);
    EXPECT_EQ(FallbackAds::Instance.get(), second) << "never a removed wrapper, always a live one";
}

TEST_F(FallbackAdsTest, LoadAndShowFailuresAreLoggedWithTheNetworksErrorNames) {
    // Fill goes off before the manager exists, so the first loads already fail and the later show
    // finds no interstitial, hence NOT_READY.
    engine::VideoAds::Settings().fill = false;
    MakeManager(false);
    LetAdsLoad();
    EXPECT_EQ(log_.Count(LogLevel::Error, "Failed to load ad Android_Rewarded: NO_FILL - No fill."), 1);
    fallback_->ShowInterstitialAd();
    Frames(2);
    EXPECT_EQ(log_.Count(LogLevel::Error, "Failed to show ad Android_Interstitial: NOT_READY"), 1);
}
