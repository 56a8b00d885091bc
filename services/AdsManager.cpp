/*
 * Keeps two banners, an interstitial and a rewarded video requested ahead of use, and shows them
 * on demand. Start sets up the ad network when the device is online, which requests all four; a
 * show or hide that comes before that starts the set-up instead. Closing an interstitial or a
 * rewarded video requests its replacement. Callbacks that need the manager hold an engine::Ref and
 * test it, because they can run after the manager is gone. Separately, a coroutine re-reads
 * reachability and starts itself again after each pass.
 */
#include "services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/sdk/VideoAds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "services/FallbackAds.h"
#include "ui/UiGamePlay.h"

#include <exception>

namespace {

// Devices with at most this much memory are low-end ones.
constexpr int kLowEndMemoryMegabytes = 2000;
// The reachability loop's intervals: the usual one and the one while a level waits for the internet.
constexpr float kCheckInterval = 20.0f;
constexpr float kUrgentCheckInterval = 2.0f;
// The rewarded show decides one frame later, after a caller that stores its reward right after
// the call has done so.
constexpr float kRewardedShowWait = 0.001f;

// Runs one step, swallowing whatever it throws (the ad calls must never stop the game).
template <class Step>
void Swallowed(Step&& step) {
    // An exception ends the step at the point where it was thrown, but the caller carries on with
    // its next statement. The catch-all also takes exceptions not derived from std::exception.
    try {
        step();
    } catch (...) {
    }
}

} // namespace

void AdsManager::Awake() {
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    if (Instance && Instance.get() != this) {
        engine::Object::Destroy(gameObject());
    } else {
        // The first manager registers itself and outlives scene loads, so code in later scenes can
        // reach it through Instance.
        Instance = this;
        engine::Object::DontDestroyOnLoad(gameObject());
    }
    CheckintervalInternet = kCheckInterval;
    isLowEndDevice = IsLowDevice();
    StartCoroutine(CheckInternet(kCheckInterval));
}

void AdsManager::Start() {
    // The ids must be replaced before InitializeAds runs, because the banners and load requests
    // are built from them. Both banners share one test id.
    if (enableTestMode) {
        bannerIDR = testBannerID;
        rect_bannerID = testBannerID;
        interstitialID = testInterstitialID;
        rewardedID = testRewardedID;
    }
    Swallowed([this] {
        if (iConnectedConnection()) {
            InitializeAds();
        } else {
            // Being offline here is not final: with the flag false, the first show made online, or
            // a hide, starts the set-up later.
            isAdInitialized = false;
        }
    });
}

bool AdsManager::IsLowDevice() const {
    return engine::Application::systemMemorySize() <= kLowEndMemoryMegabytes;
}

bool AdsManager::CheckInitialization() {
    if (!isAdInitialized) {
        // The call that starts the set-up still returns false, although InitializeAds has set the
        // flag by then. A second call returns true.
        InitializeAds();
        return false;
    }
    return true;
}

bool AdsManager::iConnectedConnection() {
    iConnected = engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
    return iConnected;
}

void AdsManager::InitializeAds() {
    engine::MobileAds::Initialize([] {});
    // Set without waiting for the Initialize callback, so the flag means that set-up has started,
    // not that an ad is loaded.
    isAdInitialized = true;
    // Each request has its own guard, so a banner that throws does not keep the interstitial or
    // the rewarded video from being requested.
    Swallowed([this] { Small_Banner_Req_Right_Top(); });
    Swallowed([this] { Large_Banner_Req_Left_Bottom(); });
    Swallowed([this] { RequestInterstitial(); });
    Swallowed([this] { RequestReward(); });
}

// ---- banners

void AdsManager::Small_Banner_Req_Right_Top() {
    // A repeated InitializeAds comes through here again, so the previous view is destroyed before
    // its pointer is overwritten.
    if (Small_Banner_View_Right_Top) {
        Small_Banner_View_Right_Top->Destroy();
    }
    Small_Banner_View_Right_Top =
        std::make_shared<engine::BannerView>(bannerIDR, engine::AdSize::Banner(), Small_Top_Right_Pos);
    Small_Banner_View_Right_Top->OnBannerAdLoaded = [] {};
    Small_Banner_View_Right_Top->OnBannerAdLoadFailed = [](const engine::AdError&) {};
    Small_Banner_View_Right_Top->LoadAd(engine::AdRequest{});
    // Hidden straight after the load request, so the banner stays off the screen until
    // ShowBannerTopRight asks for it.
    Small_Banner_View_Right_Top->Hide();
}

void AdsManager::Large_Banner_Req_Left_Bottom() {
    if (Large_Banner_View_Left_Bottom) {
        Large_Banner_View_Left_Bottom->Destroy();
    }
    Large_Banner_View_Left_Bottom = std::make_shared<engine::BannerView>(
        rect_bannerID, engine::AdSize::MediumRectangle(), Large_Bottom_Leftt_Pos);
    Large_Banner_View_Left_Bottom->OnBannerAdLoaded = [] {};
    Large_Banner_View_Left_Bottom->OnBannerAdLoadFailed = [](const engine::AdError&) {};
    Large_Banner_View_Left_Bottom->LoadAd(engine::AdRequest{});
    Large_Banner_View_Left_Bottom->Hide();
}

void AdsManager::Large_Banner_Destroy_Left_Bottom() {
    if (Large_Banner_View_Left_Bottom) {
        Large_Banner_View_Left_Bottom->Destroy();
        // With the pointer empty, ShowRectBanner and HideRectBanner find no view and do nothing
        // until InitializeAds is run again and builds one.
        Large_Banner_View_Left_Bottom.reset();
    }
}

// ---- interstitial

void AdsManager::RequestInterstitial() {
    // The old ad is dropped before the new load starts, so InterstitialReady returns false until
    // the replacement arrives.
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    engine::Ref<AdsManager> self(this);
    engine::InterstitialAd::Load(
        interstitialID, engine::AdRequest{},
        [self](std::shared_ptr<engine::InterstitialAd> ad, std::optional<engine::AdError> error) {
            AdsManager* manager = self.get();
            // After a failed load the interstitial stays empty. No retry is started here;
            // ShowInterstitialWithFallback requests another one when the fallback network is not
            // initialised either.
            if (manager == nullptr || error || !ad) {
                return;
            }
            manager->interstitial = ad;
            // The handler captures the manager's Ref and not the ad's shared_ptr: an ad that owned
            // itself through its own callback would never be freed.
            ad->OnAdFullScreenContentClosed = [self] {
                if (AdsManager* m = self.get()) {
                    m->HandleOnInterstitialAdClosed();
                }
            };
            ad->OnAdFullScreenContentFailed = [](const engine::AdError&) {};
        });
}

void AdsManager::HandleOnInterstitialAdClosed() {
    RequestInterstitial();
}

bool AdsManager::InterstitialReady() const {
    // The null test comes first because the pointer is empty between a request and its successful
    // load.
    return interstitial && interstitial->CanShowAd();
}

// ---- rewarded video

void AdsManager::DestroyAd() {
    engine::Log::Info("Destroying rewarded ad.");
    // Needs a non-null _rewardedAd; RequestReward checks this before calling.
    _rewardedAd->Destroy();
    _rewardedAd.reset();
}

void AdsManager::RequestReward() {
    if (_rewardedAd) {
        DestroyAd();
    }
    engine::Log::Info("Loading rewarded ad.");
    engine::Ref<AdsManager> self(this);
    engine::RewardedAd::Load(
        rewardedID, engine::AdRequest{},
        [self](std::shared_ptr<engine::RewardedAd> ad, std::optional<engine::AdError> error) {
            AdsManager* manager = self.get();
            if (manager == nullptr) {
                return;
            }
            // A failed load leaves _rewardedAd empty, so the next ShowRewardedAd goes to the
            // fallback network or, without one, requests again.
            if (error) {
                engine::Log::Error("Rewarded ad failed to load an ad with error : " + error->ToString());
                return;
            }
            if (!ad) {
                engine::Log::Error(
                    "Unexpected error: Rewarded load event fired with null ad and null error.");
                return;
            }
            engine::Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString());
            manager->_rewardedAd = ad;
            manager->RegisterEventHandlers(*ad);
        });
}

// Closing the ad and failing to open it both call RequestReward, which drops this ad and loads the
// next, so one ad serves one show. The paid, impression, click and opened events are only logged.
void AdsManager::RegisterEventHandlers(engine::RewardedAd& ad) {
    engine::Ref<AdsManager> self(this);
    ad.OnAdPaid = [](const engine::AdValue& value) {
        engine::Log::Infof("Rewarded ad paid {0} {1}.", value.Value, value.CurrencyCode);
    };
    ad.OnAdImpressionRecorded = [] { engine::Log::Info("Rewarded ad recorded an impression."); };
    ad.OnAdClicked = [] { engine::Log::Info("Rewarded ad was clicked."); };
    ad.OnAdFullScreenContentOpened = [] { engine::Log::Info("Rewarded ad full screen content opened."); };
    ad.OnAdFullScreenContentClosed = [self] {
        if (AdsManager* m = self.get()) {
            m->RequestReward();
        }
        engine::Log::Info("Rewarded ad full screen content closed.");
    };
    ad.OnAdFullScreenContentFailed = [self](const engine::AdError& error) {
        if (AdsManager* m = self.get()) {
            m->RequestReward();
        }
        engine::Log::Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
    };
}

engine::Routine AdsManager::ShowRewardedAd() {
    co_await engine::Wait(kRewardedShowWait);
    // A show that stored no reward of its own pays nobody's earlier one.
    RewardVideoCompletedAction.BeginShow();
    // The order of preference is the loaded video, then the fallback network. With neither
    // available, this call requests a new video and shows nothing, so the player has to ask again.
    if (_rewardedAd && _rewardedAd->CanShowAd()) {
        engine::Log::Info("Showing rewarded ad.");
        engine::Ref<AdsManager> self(this);
        _rewardedAd->Show([self](const engine::Reward& reward) {
            if (AdsManager* m = self.get()) {
                // The reward is paid from the earned-reward callback and not when the ad closes,
                // so a video closed before that callback pays nothing.
                m->GiveReward();
            }
            engine::Log::Infof("Rewarded ad granted a reward: {0} {1}", reward.Amount, reward.Type);
        });
    } else if (engine::VideoAds::isInitialized()) {
        FallbackAds::Instance->ShowRewardedAd();
    } else {
        RequestReward();
        engine::Log::Error("Rewarded ad is not ready yet.");
    }
}

void AdsManager::GiveReward() {
    // Invoke runs the code of the screen that asked, and an exception from it would otherwise
    // travel into the ad network's callback.
    try {
        RewardVideoCompletedAction.Invoke();
    } catch (...) {
        // A failing screen callback is not retried.
    }
}

void AdsManager::ShowRewardVideoWithFallback() {
    Swallowed([this] { StartCoroutine(ShowRewardedAd()); });
}

void AdsManager::ShowRewardedVideoAd() {
    StartCoroutine(ShowRewardedAd());
}

// ---- shows and hides

void AdsManager::WhenAdsInitialized(bool needsConnection, const std::function<void()>& action) {
    // Capturing by reference works because Swallowed runs the step before it returns, while
    // needsConnection and action still exist.
    Swallowed([&] {
        // Shows pass true and stop here when offline. Hides pass false, so a banner can still be
        // taken down after the connection drops.
        if (needsConnection && !iConnectedConnection()) {
            return;
        }
        // Before the network is set up a show or hide only starts the set-up.
        if (!isAdInitialized) {
            // The requested action is dropped, not queued. If ShowBannerTopRight is the call that
            // starts the set-up, the banner stays hidden, and a second call shows it.
            InitializeAds();
        } else {
            action();
        }
    });
}

void AdsManager::ShowBannerTopRight() {
    WhenAdsInitialized(true, [this] {
        if (Small_Banner_View_Right_Top) {
            Small_Banner_View_Right_Top->Show();
        }
    });
}

void AdsManager::ShowRectBanner() {
    WhenAdsInitialized(true, [this] {
        if (Large_Banner_View_Left_Bottom) {
            Large_Banner_View_Left_Bottom->Show();
        }
    });
}

void AdsManager::HideBannerTopRight() {
    WhenAdsInitialized(false, [this] {
        if (Small_Banner_View_Right_Top) {
            Small_Banner_View_Right_Top->Hide();
        }
    });
}

void AdsManager::HideRectBanner() {
    WhenAdsInitialized(false, [this] {
        if (Large_Banner_View_Left_Bottom) {
            Large_Banner_View_Left_Bottom->Hide();
        }
    });
}

void AdsManager::ShowInterstitial() {
    WhenAdsInitialized(true, [this] {
        if (InterstitialReady()) {
            interstitial->Show();
        }
    });
}

void AdsManager::ShowInterstitialWithFallback() {
    WhenAdsInitialized(true, [this] {
        // Unlike ShowInterstitial, which does nothing when no ad is ready, this tries the fallback
        // network and then a fresh load for a later call.
        if (InterstitialReady()) {
            interstitial->Show();
        } else if (engine::VideoAds::isInitialized()) {
            FallbackAds::Instance->ShowInterstitialAd();
        } else {
            RequestInterstitial();
        }
    });
}

// ---- the ad break

void AdsManager::Show_inter_AdBreak() {
    StartCoroutine(Adsbreak());
}

void AdsManager::ShowInterstitialWithAdBreak() {
    StartCoroutine(Adsbreak());
}

engine::Routine AdsManager::Adsbreak() {
    if (!AdsBreak->isActiveAndEnabled()) {
        AdsBreak->SetEnabled(true);
    }
    Timer->gameObject()->SetActive(true);
    Timer->SetText("3");
    // Called once the overlay and the "3" are up, so the countdown is already in place when the
    // interstitial is asked for.
    ShowInterstitialWithFallback();
    // The countdown runs on real time, so slowed or paused game time does not stretch it. Its
    // steps add up to 0.5 + 0.6 + 0.7 = 1.8 seconds.
    co_await engine::WaitRealtime(0.5f);
    Timer->SetText("2");
    co_await engine::WaitRealtime(0.6f);
    Timer->SetText("1");
    co_await engine::WaitRealtime(0.7f);
    // Closeadbreak may have been called during the countdown; the overlay is then already off and
    // there is nothing left to close.
    if (AdsBreak->isActiveAndEnabled()) {
        AdsBreak->SetEnabled(false);
        Closeadbreak();
    }
}

void AdsManager::Closeadbreak() {
    AdsBreak->SetEnabled(false);
    Timer->SetText("3");
}

// ---- the reachability loop

engine::Routine AdsManager::CheckInternet(float checktime) {
    // The wait comes before the test, so the first reading by this loop happens 20 seconds after
    // Awake.
    co_await engine::Wait(checktime);
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
        iConnected = true;
        // The urgent flag is cleared only once a HUD has received BackOnline. Without a HUD it
        // stays set, and the next pass tries again 2 seconds later.
        if (internetUrgentCheck) {
            if (KorvelScripts::UiGamePlay* hud = KorvelScripts::UiGamePlay::instance.get()) {
                hud->BackOnline();
                internetUrgentCheck = false;
            }
        }
    } else {
        iConnected = false;
    }
    // Chosen after the flag may have been cleared, so a delivered BackOnline puts the loop back to
    // 20 seconds at once. A flag set during a 20-second wait shortens only the waits after it.
    CheckintervalInternet = internetUrgentCheck ? kUrgentCheckInterval : kCheckInterval;
    StartCoroutine(CheckInternet(CheckintervalInternet));
}
