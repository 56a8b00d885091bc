#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/sdk/AdNetworkSettings.h"
#include "engine/sdk/SdkSchedule.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class GameObject;

// Where a banner sits on the screen (the codes of the primary ad network).
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// A banner's size in screen units.
struct AdSize {
    int width = 320;
    int height = 50;
    // The standard small banner.
    static AdSize Banner() { return {320, 50}; }
    // The medium rectangle.
    static AdSize MediumRectangle() { return {300, 250}; }
};

// What an ad load asks for; a fresh one per load.
struct AdRequest {};

// Where a loaded ad came from.
struct ResponseInfo {
    std::string responseId;
    std::string adapter;
    // A one-line description.
    std::string ToString() const;
};

// Why a load or a show failed.
struct AdError {
    int code = 0;
    std::string message;
    // The error's text.
    const std::string& GetMessage() const { return message; }
    std::string ToString() const;
};

// What an ad earned (reported by the paid event).
struct AdValue {
    long long Value = 0;
    std::string CurrencyCode;
};

// What a rewarded ad grants when watched to the end.
struct Reward {
    double Amount = 0.0;
    std::string Type;
};

// The local stand-in of the primary mobile ad network: initialisation, banners, interstitials and
// rewarded videos. Loads take `settings.loadDelay` of real time and fill or fail by setting; the
// full-screen formats show an AdPlaceholder. Every event arrives on the main thread.
class MobileAds : public Subsystem {
public:
    // Starts initialisation; `onComplete` runs on the main thread once it is done.
    static void Initialize(std::function<void()> onComplete);
    // Whether initialisation has completed.
    static bool initialized();
    // How loads and shows behave.
    static AdNetworkSettings& Settings();
    // The network's shared state.
    static MobileAds& Current();

    // Internal: callbacks that arrive later.
    SdkSchedule& schedule() { return schedule_; }
    // Internal: a number for response ids.
    int NextResponse() { return ++responses_; }
    void OnFrameBegin() override;

    AdNetworkSettings settings;

private:
    SdkSchedule schedule_;
    bool initialized_ = false;
    int responses_ = 0;
};

// A banner view: loads one banner for its unit id and draws it at its position while shown.
// As on the real network a loaded banner is visible until hidden.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    // Raised when a banner was loaded.
    std::function<void()> OnBannerAdLoaded;
    // Raised when a load failed.
    std::function<void(const AdError&)> OnBannerAdLoadFailed;

    // Loads a banner (after the network's load delay).
    void LoadAd(const AdRequest& request);
    // Shows the loaded banner (or the banner once it loads).
    void Show();
    // Hides the banner.
    void Hide();
    // Removes the banner; the view does nothing afterwards.
    void Destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    // A banner has loaded.
    bool isLoaded() const { return loaded_; }
    // Shown and not hidden (drawn once loaded).
    bool isVisible() const { return visible_ && !destroyed_; }
    // On screen now: loaded, shown and not destroyed.
    bool isDrawn() const;
    bool isDestroyed() const { return destroyed_; }

private:
    void Draw();

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool loading_ = false;
    bool visible_ = true;
    bool destroyed_ = false;
    Ref<GameObject> panel_;
};

// What both full-screen formats share: one show per loaded ad, with the show's events.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    // Raised when the advertisement covers the screen.
    std::function<void()> OnAdFullScreenContentOpened;
    // Raised when the user closed it (watched or not).
    std::function<void()> OnAdFullScreenContentClosed;
    // Raised when it could not be shown.
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
    // Raised when the advertisement earned money.
    std::function<void(const AdValue&)> OnAdPaid;
    // Raised when an impression was counted.
    std::function<void()> OnAdImpressionRecorded;
    // Raised when the user clicked the advertisement.
    std::function<void()> OnAdClicked;

    // Loaded, not yet shown and not destroyed.
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    // Frees the ad; it can no longer be shown.
    void Destroy() { destroyed_ = true; }
    bool isDestroyed() const { return destroyed_; }
    const std::string& adUnitId() const { return adUnitId_; }
    // Where the ad came from.
    const ResponseInfo& GetResponseInfo() const { return response_; }

protected:
    FullScreenAd(std::string adUnitId, ResponseInfo response)
        : adUnitId_(std::move(adUnitId)), response_(std::move(response)) {}
    // Shows the placeholder; `watched` runs when it was watched to the end, before the close.
    void Present(const std::string& kind, std::function<void()> watched);

private:
    std::string adUnitId_;
    ResponseInfo response_;
    bool shown_ = false;
    bool destroyed_ = false;
};

// A loaded interstitial.
class InterstitialAd : public FullScreenAd, public std::enable_shared_from_this<InterstitialAd> {
public:
    // How a load ended: an ad, or an error.
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
    // Loads an interstitial for `adUnitId`; `done` runs on the main thread after the load delay.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    // Shows it over everything.
    void Show();

    InterstitialAd(std::string adUnitId, ResponseInfo response) : FullScreenAd(std::move(adUnitId), std::move(response)) {}
};

// A loaded rewarded video.
class RewardedAd : public FullScreenAd, public std::enable_shared_from_this<RewardedAd> {
public:
    // How a load ended: an ad, or an error.
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
    // Loads a rewarded video for `adUnitId`; `done` runs on the main thread after the load delay.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    // Shows it over everything; `rewarded` runs when it was watched to the end, not when closed early.
    void Show(std::function<void(const Reward&)> rewarded);

    RewardedAd(std::string adUnitId, ResponseInfo response) : FullScreenAd(std::move(adUnitId), std::move(response)) {}
};

} // namespace engine
