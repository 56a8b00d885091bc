#include "services/AdsManager.h"

#include "engine/core/Log.h"

void AdsManager::Awake() {
    if (!Instance) {
        Instance = this;
    }
}

// The ad networks are wired in with the ad service itself; until then each request is only noted.
void AdsManager::ShowBannerTopRight() {
    engine::Log::Debug("AdsManager: show the small top banner");
}

void AdsManager::HideBannerTopRight() {
    engine::Log::Debug("AdsManager: hide the small top banner");
}

void AdsManager::ShowRectBanner() {
    engine::Log::Debug("AdsManager: show the medium-rectangle banner");
}

void AdsManager::ShowInterstitialWithFallback() {
    engine::Log::Debug("AdsManager: show an interstitial");
}
