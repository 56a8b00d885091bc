#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Button;
class Canvas;
class Text;

// A calendar of daily prizes: once a calendar day the window offers the next day's prize; claiming
// it raises the prize event with the day (1 is the first). Missing a day starts the calendar again
// at day 1, and after the last day it wraps round. What was claimed is kept in the preference store.
class DailyRewards : public Behaviour {
public:
    // One day's prize.
    struct Reward {
        // What the prize is counted in ("coins").
        std::string unit;
        // How many.
        int reward = 0;
    };

    // Preference keys of the claim state.
    static constexpr const char* kLastClaimDayKey = "DailyRewardsLastClaimDay";
    static constexpr const char* kNextDayKey = "DailyRewardsNextDay";

    // The shared instance: the last one to wake.
    inline static Ref<DailyRewards> instance;

    // The prizes of days 1, 2, ...
    std::vector<Reward> rewards;
    // Seconds since the epoch (UTC); the system clock unless a test sets another.
    std::function<std::int64_t()> clock;
    // The whole component stands still (no prize can be claimed), as on a low-end device.
    bool disabledOnThisDevice = false;
    // The window and its parts (optional): hidden at creation, shown while a prize waits.
    Ref<Canvas> window;
    Ref<Text> txtDay;
    Ref<Text> txtPrize;
    Ref<Button> btnClaim;
    Ref<Button> btnClose;

    // The shared instance, or nullptr.
    static DailyRewards* Instance() { return instance.get(); }
    // Raised with the day whose prize was claimed.
    EventList<int>& onClaimPrize() { return onClaimPrize_; }
    // The prize of `day` (1 is the first); an empty prize outside the calendar.
    Reward GetReward(int day) const;
    // The day whose prize waits now, or 0 when today's prize was claimed already.
    int AvailableDay() const;
    // Claims the waiting prize: stores the claim, closes the window and raises the prize event.
    // False when nothing waits.
    bool ClaimPrize();
    // Shows the window when a prize waits.
    void CheckPrize();
    // Hides the window.
    void CloseWindow();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    // Offers the new day's prize when the date changes while the game runs.
    void Update() override;

private:
    // Today as a day count since the epoch.
    std::int64_t Today() const;
    void ShowWindow(bool on);

    EventList<int> onClaimPrize_;
    std::int64_t checkedDay_ = -1;
};

} // namespace engine
