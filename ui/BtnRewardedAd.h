#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace KorvelScripts {

// Where in the game a rewarded video is offered; a label that no operation reads.
enum class EnumAdDisplayPoints { None = 0, MainMenu = 1, WeaponStore = 2, LevelComplete = 3, LevelFail = 4 };

// A button that offers a reward for watching a video: it hands the ad manager its completion call,
// starts the show, and runs its completion events when the reward is earned.
class BtnRewardedAd : public engine::Behaviour {
public:
    bool isDebuggable = false;
    // Its button, fetched on first use through myButton().
    engine::Ref<engine::Button> _myButton;
    EnumAdDisplayPoints enmAdDisplayPoint = EnumAdDisplayPoints::None;
    bool autoCheckForRewardedAd = false;
    // Seconds of real time between the (empty) checks.
    float rewardedAdCheckDelay = 5.0f;
    // Run when the show starts.
    engine::EventList<> onClickEvents;
    // Run when the reward is earned: what the reward gives.
    engine::EventList<> ultRewardAdCompleteEvents;

    engine::Button* myButton();
    // Stores the completion call with the ad manager and starts the show; nothing without one.
    void PerformAction();
    // The reward arrived.
    void RewardedAdCompleted();
    // Does nothing.
    void EnableDisableDependingOnAdAvailability() {}
    // Waits `rewardedAdCheckDelay` real seconds, again and again while `autoCheckForRewardedAd`.
    engine::Routine CheckForRewardAdWithDelay();
};

} // namespace KorvelScripts
