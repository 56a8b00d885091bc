#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/sdk/MobileAds.h"
#include "services/RewardHandOver.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Canvas;
class Text;
} // namespace engine

// The one shared ad service of the game: the primary network's two banners, interstitial and
// rewarded video with the fallback network behind them, the reward hand-over to the screen that
// asked, the ad-break countdown, the device-class flag the whole game reads, and the loop that
// watches the internet and tells the level HUD when the device is back online. It lives on an
// object of the first scene and persists across scene loads.
class AdsManager : public engine::Behaviour {
public:
    // The surviving manager, set by the first one to wake.
    inline static engine::Ref<AdsManager> Instance;
    // The device has at most 2000 MB of system memory; readers skip costly effects then.
    inline static bool isLowEndDevice = false;

    // Unit ids of the small banner, the medium rectangle, the rewarded video and the interstitial.
    std::string bannerIDR;
    std::string rect_bannerID;
    std::string rewardedID;
    std::string interstitialID;
    // The network's test unit ids, used instead of the four above with `enableTestMode`.
    std::string testBannerID;
    std::string testRewardedID;
    std::string testInterstitialID;
    // Where the small banner and the medium rectangle sit.
    engine::AdPosition Small_Top_Right_Pos = engine::AdPosition::TopRight;
    engine::AdPosition Large_Bottom_Leftt_Pos = engine::AdPosition::BottomLeft;
    // The loaded rewarded video.
    std::shared_ptr<engine::RewardedAd> _rewardedAd;
    // The reward hand-over, stored by the caller of a rewarded show before the call or right after.
    RewardHandOver RewardVideoCompletedAction;
    // Use the network's test unit ids.
    bool enableTestMode = false;
    // The two banners and the loaded interstitial.
    std::shared_ptr<engine::BannerView> Small_Banner_View_Right_Top;
    std::shared_ptr<engine::BannerView> Large_Banner_View_Left_Bottom;
    std::shared_ptr<engine::InterstitialAd> interstitial;
    // Reachability as last read by the loop or a show operation.
    bool iConnected = false;
    // The primary network's initialisation has been started.
    bool isAdInitialized = false;
    // The ad-break overlay and its countdown text.
    engine::Ref<engine::Text> Timer;
    engine::Ref<engine::Canvas> AdsBreak;
    // The interval the reachability loop chose last.
    float CheckintervalInternet = 20.0f;
    // Set by the HUD while an internet-required level waits for the connection.
    bool internetUrgentCheck = false;

    // Shows and hides of the banners and interstitials: a show does nothing offline, and a show or
    // hide before initialisation only starts it.
    void ShowBannerTopRight();
    void HideBannerTopRight();
    void ShowRectBanner();
    void HideRectBanner();
    // The primary interstitial only.
    void ShowInterstitial();
    // The primary interstitial, else the fallback network's, else a new load.
    void ShowInterstitialWithFallback();
    // Starts a rewarded show; exceptions are swallowed.
    void ShowRewardVideoWithFallback();
    // Starts a rewarded show without a guard.
    void ShowRewardedVideoAd();
    // Start the ad-break countdown.
    void Show_inter_AdBreak();
    void ShowInterstitialWithAdBreak();
    // Hides the ad-break overlay and puts its text back to "3".
    void Closeadbreak();
    // Destroys the medium-rectangle banner.
    void Large_Banner_Destroy_Left_Bottom();
    // Pays the stored reward hand-over once.
    void GiveReward();
    // Starts the primary network and loads every ad.
    void InitializeAds();
    // The same memory test as the flag.
    bool IsLowDevice() const;
    // Whether initialisation has started; starts it when not.
    bool CheckInitialization();
    // Reads the device's reachability into `iConnected`.
    bool iConnectedConnection();

    // Loads a new interstitial after the last one closed.
    virtual void HandleOnInterstitialAdClosed();

    void Awake() override;
    void Start() override;

private:
    void Small_Banner_Req_Right_Top();
    void Large_Banner_Req_Left_Bottom();
    void RequestInterstitial();
    void RequestReward();
    void DestroyAd();
    void RegisterEventHandlers(engine::RewardedAd& ad);
    bool InterstitialReady() const;
    // Runs a show or hide once the network is set up (and, when asked, only while online); any
    // failure is swallowed.
    void WhenAdsInitialized(bool needsConnection, const std::function<void()>& action);
    engine::Routine ShowRewardedAd();
    engine::Routine Adsbreak();
    engine::Routine CheckInternet(float checktime);
};
