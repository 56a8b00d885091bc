/*
 * Offers a rewarded video: a click starts the show, and the reward events wait for the ad
 * manager's completion call.
 */
#include "ui/BtnRewardedAd.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "services/AdsManager.h"

namespace KorvelScripts {

engine::Button* BtnRewardedAd::myButton() {
    if (!_myButton) {
        _myButton = gameObject()->GetComponent<engine::Button>();
    }
    return _myButton.get();
}

void BtnRewardedAd::PerformAction() {
    AdsManager* ads = AdsManager::Instance.get();
    if (ads == nullptr) {
        return;
    }
    // Registered before the show starts, so the call is in place when the reward arrives.
    ads->RewardVideoCompletedAction.Set(this, [this] { RewardedAdCompleted(); });
    ads->ShowRewardVideoWithFallback();
    onClickEvents.Invoke();
}

void BtnRewardedAd::RewardedAdCompleted() {
    if (isDebuggable) {
        engine::Log::Info("BtnRewardedAd: reward earned");
    }
    ultRewardAdCompleteEvents.Invoke();
}

engine::Routine BtnRewardedAd::CheckForRewardAdWithDelay() {
    // Waits at least once, even with the flag off; clearing the flag takes effect after the
    // current wait.
    do {
        co_await engine::WaitRealtime(rewardedAdCheckDelay);
    } while (autoCheckForRewardedAd);
}

} // namespace KorvelScripts
