/*
 * Offers one prize per calendar day and remembers claims as two preferences: the day of the last
 * claim and the calendar day due next. AvailableDay derives what is waiting from these and the
 * clock, CheckPrize shows it in the window, and ClaimPrize works it out again before saving and
 * raising the event. Checks run on start, on being enabled again and when the date changes.
 */
#include "engine/sdk/DailyRewards.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <chrono>

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

// Floor division, so times before the epoch fall on the day they belong to.
std::int64_t DayOf(std::int64_t seconds) {
    std::int64_t day = seconds / kSecondsPerDay;
    // Division truncates towards zero, so second -1 gives day 0 with remainder -1 and is moved to
    // day -1. Second -86400 has no remainder and stays at day -1.
    return (seconds % kSecondsPerDay < 0) ? day - 1 : day;
}

} // namespace

void DailyRewards::Awake() {
    instance = this;
    ShowWindow(false);
}

void DailyRewards::OnEnable() {
    if (disabledOnThisDevice) {
        return;
    }
    // The first enabling comes before Start, which makes its own check once the buttons are wired.
    if (started()) {
        CheckPrize();
    }
}

void DailyRewards::Start() {
    if (disabledOnThisDevice) {
        return;
    }
    Ref<DailyRewards> self(this);
    if (btnClaim) {
        btnClaim->onClick().AddListener([self] {
            if (DailyRewards* rewards = self.get()) {
                rewards->ClaimPrize();
            }
        });
    }
    if (btnClose) {
        btnClose->onClick().AddListener([self] {
            if (DailyRewards* rewards = self.get()) {
                rewards->CloseWindow();
            }
        });
    }
    CheckPrize();
}

void DailyRewards::Update() {
    if (disabledOnThisDevice) {
        return;
    }
    // CheckPrize records the day, so a window the player closed is not reopened every frame, only
    // once the date differs.
    if (Today() != checkedDay_) {
        CheckPrize();
    }
}

std::int64_t DailyRewards::Today() const {
    std::int64_t seconds = clock ? clock()
                                 : std::chrono::duration_cast<std::chrono::seconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count();
    // Days are counted from the epoch in UTC, so a new prize falls due at midnight UTC, not local
    // midnight.
    return DayOf(seconds);
}

DailyRewards::Reward DailyRewards::GetReward(int day) const {
    if (day < 1 || day > static_cast<int>(rewards.size())) {
        return {};
    }
    return rewards[static_cast<std::size_t>(day - 1)];
}

int DailyRewards::AvailableDay() const {
    if (rewards.empty()) {
        return 0;
    }
    const std::int64_t today = Today();
    if (!PlayerPrefs::HasKey(kLastClaimDayKey)) {
        return 1;
    }
    const std::int64_t last = PlayerPrefs::GetInt(kLastClaimDayKey, 0);
    if (today <= last) {
        // Claimed today (or the clock went back): nothing until tomorrow.
        return 0;
    }
    // With the last claim on day 100 and calendar day 3 due next, day 101 offers 3, while day 102
    // has missed one and offers 1.
    if (today - last > 1) {
        return 1;
    }
    int next = PlayerPrefs::GetInt(kNextDayKey, 1);
    // The stored day can exceed the calendar if the list of prizes has become shorter since it was
    // saved.
    if (next < 1 || next > static_cast<int>(rewards.size())) {
        Log::Warningf("daily rewards: stored day {} is outside the calendar; starting at day 1", next);
        next = 1;
    }
    return next;
}

void DailyRewards::CheckPrize() {
    checkedDay_ = Today();
    const int day = AvailableDay();
    if (day == 0) {
        return;
    }
    Reward prize = GetReward(day);
    if (txtDay) {
        txtDay->SetText("Day " + std::to_string(day));
    }
    if (txtPrize) {
        txtPrize->SetText("+" + std::to_string(prize.reward) + " " + prize.unit);
    }
    ShowWindow(true);
}

bool DailyRewards::ClaimPrize() {
    // AvailableDay does not look at this flag, so a direct call has to be stopped here.
    if (disabledOnThisDevice) {
        return false;
    }
    const int day = AvailableDay();
    if (day == 0) {
        return false;
    }
    PlayerPrefs::SetInt(kLastClaimDayKey, static_cast<int>(Today()));
    // In a calendar of 7 days, claiming day 3 stores 4 and claiming day 7 stores 1.
    PlayerPrefs::SetInt(kNextDayKey, day >= static_cast<int>(rewards.size()) ? 1 : day + 1);
    ShowWindow(false);
    // Raised last, when the claim is already saved: a handler that calls ClaimPrize again finds
    // nothing waiting and cannot be paid twice.
    onClaimPrize_.Invoke(day);
    return true;
}

void DailyRewards::CloseWindow() {
    ShowWindow(false);
}

void DailyRewards::ShowWindow(bool on) {
    if (window) {
        window->SetEnabled(on);
    }
}

} // namespace engine
