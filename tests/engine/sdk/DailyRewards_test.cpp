/*
 * Drives a three-prize reward calendar on a clock that the tests set by hand, and checks which day
 * is offered, when the window opens and what a claim reports. Make builds the component and lets
 * claimed_ collect the day numbers passed to its claim event. Moving now_ and then running a frame
 * stands for time passing in one run, while Relaunch stands for the player coming back later. What
 * carries the streak between runs is the preference store, so Relaunch builds new objects but
 * leaves now_ alone.
 */
#include "engine/sdk/DailyRewards.h"

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace engine;

namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;
// Noon of some day, in seconds since the epoch.
constexpr std::int64_t kMonday = 20000 * kDay + kDay / 2;

class DailyRewardsTests : public hunt::test::EngineFixture {
protected:
    // A calendar of three prizes with its window; its clock reads `now_`.
    DailyRewards* Make() {
        GameObject* go = GameObject::Create("DailyRewards");
        go->AddComponent<RectTransform>();
        auto* window = go->AddComponent<Canvas>();
        auto* rewards = go->AddComponent<DailyRewards>();
        rewards->window = window;
        rewards->txtPrize = GameObject::Create("Prize")->AddComponent<Text>();
        rewards->rewards = {{"coins", 100}, {"coins", 200}, {"coins", 300}};
        // The lambda reads now_ at the moment it is called, so a test moves time just by changing
        // the field, even after the component has started.
        rewards->clock = [this] { return now_; };
        rewards->onClaimPrize().AddListener([this](int day) { claimed_.push_back(day); });
        // Closed by hand, so a window found open after the next frame was opened by the component.
        rewards->CloseWindow();
        return rewards;
    }
    // A new run of the game on the same preference store.
    DailyRewards* Relaunch() {
        Restart();
        // Emptied for the new run, so a test compares just the claims made since this launch.
        claimed_.clear();
        DailyRewards* rewards = Make();
        Frames(1);
        return rewards;
    }

    std::int64_t now_ = kMonday;
    std::vector<int> claimed_;
};

TEST_F(DailyRewardsTests, TheWindowOffersDayOneAtTheFirstRunAndClaimingPaysItOnce) {
    DailyRewards* rewards = Make();
    EXPECT_FALSE(rewards->window->enabled()) << "hidden at creation";
    Frames(1);
    EXPECT_TRUE(rewards->window->enabled());
    EXPECT_EQ(rewards->txtPrize->text(), "+100 coins");
    EXPECT_TRUE(rewards->ClaimPrize());
    EXPECT_FALSE(rewards->window->enabled());
    // The clock has not moved since the first claim, so the second call returns false and adds
    // nothing to claimed_.
    EXPECT_FALSE(rewards->ClaimPrize()) << "one prize a day";
    EXPECT_EQ(claimed_, std::vector<int>{1});
    EXPECT_EQ(rewards->GetReward(1).reward, 100);
    EXPECT_EQ(rewards->GetReward(4).reward, 0) << "outside the calendar";
}

TEST_F(DailyRewardsTests, TheCalendarFollowsTheDaysAcrossRuns) {
    struct Step {
        std::int64_t advance; // seconds after the previous claim
        int day;              // what is offered then (0: nothing)
    };
    // Advances add up from step to step, including the one that offers nothing: noon, 18:00 the
    // same day, then 18:00 on the next day, which offers day 2.
    const Step steps[] = {
        {0, 1},        {kDay / 4, 0}, // the same day, later
        {kDay, 2},                    // the next day
        {kDay, 3},                    // the last day of the calendar
        {kDay, 1},                    // wraps round
        {3 * kDay, 1},                // a missed day starts again at day 1
        {kDay, 2},
    };
    for (const Step& step : steps) {
        now_ += step.advance;
        DailyRewards* rewards = Relaunch();
        EXPECT_EQ(rewards->AvailableDay(), step.day) << "at +" << step.advance;
        EXPECT_EQ(rewards->window->enabled(), step.day != 0);
        // Called even when nothing is offered; claimed_ must then stay empty.
        rewards->ClaimPrize();
        EXPECT_EQ(claimed_, step.day == 0 ? std::vector<int>{} : std::vector<int>{step.day});
    }
}

TEST_F(DailyRewardsTests, ANewDayWhileRunningOffersThePrizeAgain) {
    DailyRewards* rewards = Make();
    Frames(1);
    rewards->ClaimPrize();
    // The component is not rebuilt here, so it has to notice the new day during a frame and reopen
    // the window that the claim closed.
    now_ += kDay;
    Frames(1);
    EXPECT_TRUE(rewards->window->enabled());
    EXPECT_EQ(rewards->AvailableDay(), 2);
}

TEST_F(DailyRewardsTests, ADisabledCalendarOffersNothing) {
    DailyRewards* rewards = Make();
    rewards->disabledOnThisDevice = true;
    Frames(2);
    EXPECT_FALSE(rewards->window->enabled());
    EXPECT_FALSE(rewards->ClaimPrize());
    EXPECT_TRUE(claimed_.empty());
}

TEST_F(DailyRewardsTests, ACorruptStoredDayStartsAtDayOne) {
    DailyRewards* rewards = Make();
    // The stored claim is from yesterday, 20000 - 1 = 19999, so no day was missed and the 99, far
    // past the three prizes, is what forces day one.
    PlayerPrefs::SetInt(DailyRewards::kLastClaimDayKey, static_cast<int>(kMonday / kDay) - 1);
    PlayerPrefs::SetInt(DailyRewards::kNextDayKey, 99);
    EXPECT_EQ(rewards->AvailableDay(), 1);
}

} // namespace
