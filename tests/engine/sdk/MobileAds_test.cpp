/*
 * Exercises the ad layer with local placeholder ads: start-up, loading, full-screen shows and
 * banners. The fixture shortens the load delay and the ad length through the shared settings, so
 * tests can step just short of or just past them. LoadRewarded hands back a loaded ad, and Record
 * makes its show events append to one list whose order is compared. AdPlaceholder::showing gives
 * the ad now on screen, which a test can let run out or close early.
 */
#include "engine/sdk/AdPlaceholder.h"
#include "engine/sdk/MobileAds.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class MobileAdsTest : public hunt::test::EngineFixture {
protected:
    MobileAdsTest() {
        MobileAds::Settings().loadDelay = 0.5f;
        MobileAds::Settings().adSeconds = 2.0f;
    }
    // Loads a rewarded ad and steps until the load ended.
    std::shared_ptr<RewardedAd> LoadRewarded(std::optional<AdError>* error = nullptr) {
        std::shared_ptr<RewardedAd> loaded;
        bool done = false;
        RewardedAd::Load("unit", AdRequest{}, [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> e) {
            loaded = std::move(ad);
            if (error != nullptr) {
                *error = e;
            }
            done = true;
        });
        // Longer than the 0.5 second delay. The callback writes to locals of this method by
        // reference, so it has to have run before the method returns.
        Seconds(0.6f);
        EXPECT_TRUE(done);
        return loaded;
    }
    // Records the show events of `ad`.
    void Record(FullScreenAd& ad) {
        // The handlers share one list, so two recorded ads would mix their events; record one ad
        // at a time or clear the list between them.
        ad.OnAdFullScreenContentOpened = [this] { events.push_back("opened"); };
        ad.OnAdImpressionRecorded = [this] { events.push_back("impression"); };
        ad.OnAdPaid = [this](const AdValue&) { events.push_back("paid"); };
        ad.OnAdFullScreenContentClosed = [this] { events.push_back("closed"); };
        ad.OnAdFullScreenContentFailed = [this](const AdError&) { events.push_back("failed"); };
    }
    std::vector<std::string> events;
};

} // namespace

TEST_F(MobileAdsTest, InitialisationCompletesLaterOnTheMainThread) {
    bool completed = false;
    MobileAds::Initialize([&] { completed = true; });
    // Initialize must return before the network counts as ready, so code after the call cannot
    // rely on it yet.
    EXPECT_FALSE(MobileAds::initialized());
    Seconds(0.2f);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(MobileAds::initialized());
}

TEST_F(MobileAdsTest, LoadsTakeTheirDelayAndFillOrFailBySetting) {
    struct Case {
        bool fill;
        bool hasAd;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.fill);
        // Set before Load in each round, because the settings are shared and the first round's
        // value would otherwise carry over.
        MobileAds::Settings().fill = c.fill;
        bool done = false;
        std::shared_ptr<InterstitialAd> loaded;
        std::optional<AdError> error;
        InterstitialAd::Load("unit", AdRequest{},
                             [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
                                 done = true;
                                 loaded = ad;
                                 error = e;
                             });
        // 0.4 seconds is short of the 0.5 second delay and 0.4 + 0.2 = 0.6 is past it, which
        // brackets the moment the callback comes.
        Seconds(0.4f);
        EXPECT_FALSE(done);
        Seconds(0.2f);
        ASSERT_TRUE(done);
        // Exactly one of the two arrives: an ad without an error, or an error without an ad.
        EXPECT_EQ(loaded != nullptr, c.hasAd);
        EXPECT_EQ(error.has_value(), !c.hasAd);
        if (loaded) {
            EXPECT_TRUE(loaded->CanShowAd());
            EXPECT_NE(loaded->GetResponseInfo().ToString().find("local-response-"), std::string::npos);
        } else {
            EXPECT_EQ(error->GetMessage(), "No fill.");
        }
    }
}

TEST_F(MobileAdsTest, ARewardedAdPaysOnlyWhenWatchedToTheEndAndShowsOnce) {
    struct Case {
        bool watch;
        int rewards;
    };
    for (Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.watch);
        events.clear();
        auto ad = LoadRewarded();
        ASSERT_TRUE(ad);
        Record(*ad);
        int rewards = 0;
        ad->Show([&](const Reward& reward) {
            ++rewards;
            EXPECT_EQ(reward.Amount, 1.0);
        });
        AdPlaceholder* shown = AdPlaceholder::showing();
        ASSERT_NE(shown, nullptr);
        // The countdown rounds up: 2 at the start, and 1 after 1.2 seconds, when 0.8 are left. One
        // more second makes 2.2, past the end of the ad.
        EXPECT_EQ(shown->countdown()->text(), "2");
        // The ad counts as used from the moment it opens, not when it closes.
        EXPECT_FALSE(ad->CanShowAd());
        if (c.watch) {
            Seconds(1.2f);
            EXPECT_EQ(AdPlaceholder::showing()->countdown()->text(), "1");
            Seconds(1.0f);
        } else {
            // Closed halfway through the two seconds, so no reward is due.
            Seconds(1.0f);
            shown->Close();
        }
        Frames(1);
        EXPECT_EQ(AdPlaceholder::showing(), nullptr);
        EXPECT_EQ(rewards, c.rewards);
        // The same list holds for both cases. The paid event comes even when the player closes
        // early, so it must not be taken for the player's reward, which arrives through the
        // callback given to Show.
        EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid", "closed"}));
        ad->Show([&](const Reward&) { ++rewards; });
        EXPECT_EQ(events.back(), "failed") << "a loaded ad shows once";
        EXPECT_EQ(rewards, c.rewards);
    }
}

TEST_F(MobileAdsTest, ShowsFailWhileAnotherAdIsUpOrBySetting) {
    auto first = LoadRewarded();
    auto second = LoadRewarded();
    // A show without a reward callback is allowed. This ad is not recorded, so events holds just
    // what happens to the second one.
    first->Show(nullptr);
    Record(*second);
    second->Show(nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"failed"});
    EXPECT_TRUE(second->CanShowAd()) << "a show that failed leaves the ad for later";
    AdPlaceholder::showing()->Close();
    Frames(1);
    // Set after the first ad has closed, which leaves the setting as the sole reason for the
    // second failure.
    MobileAds::Settings().showFails = true;
    second->Show(nullptr);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(AdPlaceholder::showing(), nullptr);
}

TEST_F(MobileAdsTest, ABannerIsDrawnOnceLoadedUntilHiddenOrDestroyed) {
    auto banner = std::make_shared<BannerView>("unit", AdSize::Banner(), AdPosition::TopRight);
    int loads = 0;
    banner->OnBannerAdLoaded = [&] { ++loads; };
    banner->LoadAd(AdRequest{});
    // Hidden while still loading: the load finishes and reports, but the banner stays undrawn
    // until Show is called.
    banner->Hide();
    Seconds(0.6f);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(banner->isLoaded());
    EXPECT_FALSE(banner->isDrawn());
    banner->Show();
    EXPECT_TRUE(banner->isDrawn());
    banner->Destroy();
    Frames(1);
    EXPECT_FALSE(banner->isDrawn());
    // Showing a destroyed banner does nothing, although it had loaded before.
    banner->Show();
    EXPECT_FALSE(banner->isDrawn());

    MobileAds::Settings().fill = false;
    auto empty = std::make_shared<BannerView>("unit", AdSize::MediumRectangle(), AdPosition::BottomLeft);
    int failures = 0;
    empty->OnBannerAdLoadFailed = [&](const AdError&) { ++failures; };
    empty->LoadAd(AdRequest{});
    Seconds(0.6f);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(empty->isDrawn());
}

TEST_F(MobileAdsTest, AViewLetGoBeforeItsLoadEndsHearsNothing) {
    int loads = 0;
    {
        auto banner = std::make_shared<BannerView>("unit", AdSize::Banner(), AdPosition::TopRight);
        banner->OnBannerAdLoaded = [&] { ++loads; };
        // The test's one reference to the banner ends with this block, while the load still has
        // its 0.5 seconds to run. When that time is up, the handler must not be called.
        banner->LoadAd(AdRequest{});
    }
    Seconds(0.6f);
    EXPECT_EQ(loads, 0);
}
