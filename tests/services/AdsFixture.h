#pragma once

#include "engine/core/Ref.h"
#include "tests/support/EngineFixture.h"

#include <functional>

class AdsManager;
class FallbackAds;

namespace hunt::test {

// An engine with the ad manager and the fallback wrapper on one object, and quick local networks:
// loads take 0.1 s, advertisements run 1 s.
class AdsFixture : public EngineFixture {
protected:
    AdsFixture();
    ~AdsFixture() override;

    // Both networks quick: loads take 0.1 s, advertisements run 1 s (again after a Restart).
    void QuickNetworks();
    // Makes the manager's object (the manager enabled or not) with the ad-break overlay.
    AdsManager& MakeManager(bool enabled = true);
    // Steps frames until `done` holds (at most `seconds` of real time); true when it did.
    bool FramesUntil(const std::function<bool()>& done, float seconds = 5.0f);
    // The manager's networks have loaded everything they will.
    void LetAdsLoad();
    // Ends the advertisement on screen: watched to the end or closed early.
    void WatchAd();
    void CloseAd();
    // Whether a full-screen advertisement is on screen.
    bool AdShowing() const;

    engine::Ref<AdsManager> ads_;
    engine::Ref<FallbackAds> fallback_;
};

} // namespace hunt::test
