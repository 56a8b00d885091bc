#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The one shared ad service of the game: banners, interstitials and rewarded videos, and the
// device-class flag the whole game reads. It lives on an object of the first scene and persists.
class AdsManager : public engine::Behaviour {
public:
    // The surviving manager, set by the first one to wake.
    inline static engine::Ref<AdsManager> Instance;
    // The device has at most 2000 MB of system memory; readers skip costly effects then.
    inline static bool isLowEndDevice = false;

    // Shows the small banner at the top right.
    void ShowBannerTopRight();
    // Hides the small banner.
    void HideBannerTopRight();
    // Shows the medium-rectangle banner.
    void ShowRectBanner();
    // Shows an interstitial, falling back to the second ad network when the first has none.
    void ShowInterstitialWithFallback();

    void Awake() override;
};
