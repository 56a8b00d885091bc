#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/sdk/VideoAds.h"
#include "services/RewardHandOver.h"

#include <string>

// Wraps the second ad network, used when the first has no interstitial or rewarded video ready:
// it initialises the network when it wakes, loads one rewarded and one interstitial placement, shows
// either on request and hands a completed rewarded show to the ad manager's reward hand-over.
class FallbackAds : public engine::Behaviour,
                    public engine::IVideoAdsInitializationListener,
                    public engine::IVideoAdsLoadListener,
                    public engine::IVideoAdsShowListener {
public:
    // The registered wrapper.
    inline static engine::Ref<FallbackAds> Instance;

    // Placement ids of the rewarded video and the interstitial.
    std::string _androidRewardedAdUnitId = "Android_Rewarded";
    std::string _androidInterstitialAdUnitId = "Android_Interstitial";
    // The placement ids in use, copied from the two above at wake.
    std::string _rewardedAdUnitId;
    std::string _interstitialAdUnitId;
    // The game's id with the network, and whether to initialise it in test mode.
    std::string gameId;
    bool testMode = false;
    // An own reward callback, paid before the ad manager's.
    RewardHandOver RewardVideoCompletedAction;

    // Shows the interstitial placement.
    void ShowInterstitialAd();
    // Shows the rewarded placement.
    void ShowRewardedAd();
    // Pays the rewards after a completed rewarded show.
    void GiveReward();
    // Initialises the network once.
    void InitializeAds();
    // Loads both placements once the network is initialised.
    void LoadAds();

    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::VideoAdsInitializationError error,
                                const std::string& message) override;
    void OnVideoAdsAdLoaded(const std::string& placementId) override;
    void OnVideoAdsFailedToLoad(const std::string& placementId, engine::VideoAdsLoadError error,
                                const std::string& message) override;
    void OnVideoAdsShowFailure(const std::string& placementId, engine::VideoAdsShowError error,
                               const std::string& message) override;
    void OnVideoAdsShowStart(const std::string& placementId) override;
    void OnVideoAdsShowClick(const std::string& placementId) override;
    void OnVideoAdsShowComplete(const std::string& placementId,
                                engine::VideoAdsShowCompletionState state) override;

    void Awake() override;
    void OnDestroy() override;
};
