/*
 * Runs a timed ad sequence: a gate checks its conditions, opens the panel and starts a coroutine
 * that shows the interstitial, hides the notice and closes the panel. The coroutine looks the ad
 * manager up again after each wait, because it may have been destroyed in the meantime.
 */
#include "services/CheckInterstitialLoad.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "services/AdsManager.h"

namespace KorvelScripts {
namespace {

// The panel's two waits: before the interstitial and before it closes.
constexpr float kBeforeInterstitial = 2.0f;
constexpr float kBeforeClosing = 2.0f;

void EnableOwnCanvas(engine::GameObject* object, bool on) {
    if (auto* canvas = object->GetComponent<engine::Canvas>()) {
        canvas->SetEnabled(on);
    }
}

} // namespace

void CheckInterstitialLoad::ConditionalInterstitialLoad() {
    AdsManager* ads = AdsManager::Instance.get();
    // The null test must come before the interstitial is read through `ads`.
    if (engine::PlayerPrefs::GetInt("FirstOpen", 0) == 0 || ads == nullptr || !ads->interstitial ||
        !ads->interstitial->CanShowAd()) {
        return;
    }
    EnableOwnCanvas(gameObject(), true);
    ads->ShowRectBanner();
    // The waits in CloseAfterAd count game time, so at scale 0 the panel would stay open.
    engine::Time::SetTimeScale(1.0f);
    engine::Log::Info("pppp");
    StartCoroutine(CloseAfterAd());
}

engine::Routine CheckInterstitialLoad::CloseAfterAd() {
    co_await engine::Wait(kBeforeInterstitial);
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->ShowInterstitialWithFallback();
    }
    adMayLoad->SetActive(false);
    co_await engine::Wait(kBeforeClosing);
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->HideRectBanner();
    }
    EnableOwnCanvas(gameObject(), false);
}

} // namespace KorvelScripts
