#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// Wraps the second ad network, used when the first has no interstitial or rewarded video ready.
class FallbackAds : public engine::Behaviour {
public:
    // The registered wrapper.
    inline static engine::Ref<FallbackAds> Instance;

    // Shows the interstitial placement.
    void ShowInterstitialAd();
    // Shows the rewarded placement.
    void ShowRewardedAd();

    void Awake() override;
};
