/*
 * Drives an ad network through its callbacks. Awake chooses the placement ids and starts
 * initialisation, whose completion loads both placements; a later show request ends in
 * OnVideoAdsShowComplete, which pays out for the rewarded placement. The object passes itself as
 * the listener for each of these stages. `Instance` names one live copy and moves to another when
 * that copy is destroyed.
 */
#include "services/FallbackAds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/AdsManager.h"

#include <exception>

void FallbackAds::Awake() {
    // A second copy leaves the registered one in place; a destroyed one reads empty by itself.
    if (!Instance) {
        Instance = this;
    }
    // The ids must be set before InitializeAds, because its completion leads to LoadAds, which
    // reads them.
    _rewardedAdUnitId = _androidRewardedAdUnitId;
    _interstitialAdUnitId = _androidInterstitialAdUnitId;
    InitializeAds();
}

void FallbackAds::OnDestroy() {
    // Destroying an unregistered copy must not disturb the registration.
    if (Instance.get() != this) {
        return;
    }
    // Another live copy takes over, so one wrapper stays registered.
    Instance.reset();
    for (FallbackAds* other : engine::FindObjectsOfType<FallbackAds>(true)) {
        // The search may still find this object or a copy already due for destruction, and neither
        // may be registered.
        if (other != this && !other->destroyRequested()) {
            Instance = other;
            break;
        }
    }
}

void FallbackAds::InitializeAds() {
    if (!engine::VideoAds::isInitialized()) {
        engine::VideoAds::Initialize(gameId, testMode, this);
    }
}

void FallbackAds::OnInitializationComplete() {
    engine::Log::Info("Fallback ads initialization complete.");
    LoadAds();
}

void FallbackAds::OnInitializationFailed(engine::VideoAdsInitializationError error,
                                         const std::string& message) {
    engine::Log::Error("Fallback ads initialization failed: " + engine::ToString(error) + " - " + message);
}

void FallbackAds::LoadAds() {
    // A call made too early does nothing; OnInitializationComplete calls again once the network is
    // up.
    if (engine::VideoAds::isInitialized()) {
        engine::VideoAds::Load(_rewardedAdUnitId, this);
        engine::VideoAds::Load(_interstitialAdUnitId, this);
    }
}

void FallbackAds::OnVideoAdsAdLoaded(const std::string& placementId) {
    engine::Log::Info("Ad Loaded: " + placementId);
}

void FallbackAds::OnVideoAdsFailedToLoad(const std::string& placementId, engine::VideoAdsLoadError error,
                                         const std::string& message) {
    engine::Log::Error("Failed to load ad " + placementId + ": " + engine::ToString(error) + " - " + message);
}

void FallbackAds::ShowInterstitialAd() {
    if (engine::VideoAds::isInitialized()) {
        engine::VideoAds::Show(_interstitialAdUnitId, this);
    } else {
        engine::Log::Info("Interstitial ad is not ready yet");
    }
}

void FallbackAds::ShowRewardedAd() {
    if (engine::VideoAds::isInitialized()) {
        engine::VideoAds::Show(_rewardedAdUnitId, this);
    } else {
        engine::Log::Info("Rewarded ad is not ready yet");
    }
}

void FallbackAds::OnVideoAdsShowFailure(const std::string& placementId, engine::VideoAdsShowError error,
                                        const std::string& message) {
    engine::Log::Error("Failed to show ad " + placementId + ": " + engine::ToString(error) + " - " + message);
}

// Start and click need no action, since the reward depends on completion alone.
void FallbackAds::OnVideoAdsShowStart(const std::string&) {}

void FallbackAds::OnVideoAdsShowClick(const std::string&) {}

void FallbackAds::OnVideoAdsShowComplete(const std::string& placementId,
                                         engine::VideoAdsShowCompletionState state) {
    // A show that ends in another state stops here and pays nothing.
    if (state != engine::VideoAdsShowCompletionState::COMPLETED) {
        return;
    }
    // Both placements report to this listener, so the id decides whether a reward is due.
    if (placementId == _rewardedAdUnitId) {
        GiveReward();
    } else if (placementId == _interstitialAdUnitId) {
        engine::Log::Info("Interstitial Ad Completed");
    }
}

void FallbackAds::GiveReward() {
    // The own callback runs first. If it throws, the ad manager's reward is skipped and the error
    // is logged here instead of travelling back into the caller.
    try {
        RewardVideoCompletedAction.Invoke();
        if (AdsManager* ads = AdsManager::Instance.get()) {
            ads->GiveReward();
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Error in reward handling: ") + error.what());
    }
}
