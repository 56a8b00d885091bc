/*
 * Sets up the ad tests: both networks get short delays, one object carries an AdsManager and a
 * FallbackAds, and helpers step frames until an advertisement ends or time runs out. MakeManager
 * fills ads_ and fallback_, so it has to run before a test uses either. The network settings and
 * the low-end flag are reached through static calls, so they outlive any one manager, and the
 * destructor puts the flag back.
 */
#include "tests/services/AdsFixture.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/sdk/AdPlaceholder.h"
#include "engine/sdk/MobileAds.h"
#include "engine/sdk/VideoAds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/FallbackAds.h"

namespace hunt::test {

AdsFixture::AdsFixture() {
    QuickNetworks();
    engine::Application::SetSystemMemorySizeOverride(4096);
}

void AdsFixture::QuickNetworks() {
    for (engine::AdNetworkSettings* s : {&engine::MobileAds::Settings(), &engine::VideoAds::Settings()}) {
        s->initDelay = 0.05f;
        s->loadDelay = 0.1f;
        s->adSeconds = 1.0f;
    }
}

AdsFixture::~AdsFixture() {
    AdsManager::isLowEndDevice = false;
}

AdsManager& AdsFixture::MakeManager(bool enabled) {
    engine().BeginBuild();
    auto* object = engine::GameObject::Create("AdsManager");
    auto* ads = object->AddComponent<AdsManager>();
    ads->bannerIDR = "unit/banner";
    ads->rect_bannerID = "unit/rect";
    ads->interstitialID = "unit/interstitial";
    ads->rewardedID = "unit/rewarded";
    // The ids and the enabled state are set before EndBuild, so they are in place when the build
    // closes.
    ads->SetEnabled(enabled);
    auto* overlay = engine::GameObject::Create("AdsBreak", object->transform());
    overlay->AddComponent<engine::RectTransform>();
    ads->AdsBreak = overlay->AddComponent<engine::Canvas>();
    ads->AdsBreak->SetEnabled(false);
    auto* timer = engine::GameObject::Create("Timer", overlay->transform());
    timer->AddComponent<engine::RectTransform>();
    ads->Timer = timer->AddComponent<engine::Text>();
    ads->Timer->SetText("3");
    auto* fallback = object->AddComponent<FallbackAds>();
    fallback->gameId = "game";
    engine().EndBuild();
    ads_ = ads;
    fallback_ = fallback;
    return *ads;
}

bool AdsFixture::FramesUntil(const std::function<bool()>& done, float seconds) {
    // At 60 frames a second, 3 seconds gives 180 steps. Zero seconds gives none and leaves just
    // the final check.
    int frames = static_cast<int>(seconds * 60.0f);
    for (int i = 0; i < frames; ++i) {
        if (done()) {
            return true;
        }
        Frames(1);
    }
    // The last step may have made the condition true, so it is asked once more.
    return done();
}

void AdsFixture::LetAdsLoad() {
    // Initialising (0.05 s) and loading (0.1 s) need about 0.15 s, which leaves a margin.
    Seconds(0.5f);
}

void AdsFixture::WatchAd() {
    ASSERT_TRUE(AdShowing());
    ASSERT_TRUE(FramesUntil([this] { return !AdShowing(); }, 3.0f));
}

void AdsFixture::CloseAd() {
    ASSERT_TRUE(AdShowing());
    engine::AdPlaceholder::showing()->Close();
    Frames(1);
}

bool AdsFixture::AdShowing() const {
    return engine::AdPlaceholder::showing() != nullptr;
}

} // namespace hunt::test
