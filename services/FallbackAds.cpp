#include "services/FallbackAds.h"

#include "engine/core/Log.h"

void FallbackAds::Awake() {
    Instance = this;
}

// The second ad network is wired in with the ad service itself; until then each request is only noted.
void FallbackAds::ShowInterstitialAd() {
    engine::Log::Debug("FallbackAds: show the interstitial placement");
}

void FallbackAds::ShowRewardedAd() {
    engine::Log::Debug("FallbackAds: show the rewarded placement");
}
