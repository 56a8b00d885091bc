/*
 * Simulates an ad network on the game's own frame loop. Initialisation and loads put a callback
 * into one shared schedule, and OnFrameBegin runs those that are due. Banners draw an overlay of
 * their own, while full-screen ads go through Present, which raises the show events and opens an
 * AdPlaceholder. Ads and banners must be owned by a shared_ptr: a waiting banner load holds only a
 * weak reference, and a shown full-screen ad holds itself through its placeholder callback.
 */
#include "engine/sdk/MobileAds.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdk/AdPlaceholder.h"
#include "engine/sdk/SdkPanel.h"

#include <utility>

namespace engine {
namespace {

constexpr const char* kNetworkName = "Primary ad network (local stand-in)";
constexpr int kNoFillCode = 3;
constexpr int kShowFailedCode = 1;

// Where a banner of `size` sits for `position`: the anchor corner and the centre's offset from it.
void Corner(AdPosition position, AdSize size, Vector2& anchor, Vector2& offset) {
    // Half sizes, because the offset goes to the banner's centre: 320 by 50 at TopRight gives
    // (-160, -25), which lines its edges up with the corner.
    float w = static_cast<float>(size.width) * 0.5f;
    float h = static_cast<float>(size.height) * 0.5f;
    switch (position) {
    case AdPosition::Top:
        anchor = {0.5f, 1.0f}, offset = {0, -h};
        break;
    case AdPosition::Bottom:
        anchor = {0.5f, 0.0f}, offset = {0, h};
        break;
    case AdPosition::TopLeft:
        anchor = {0.0f, 1.0f}, offset = {w, -h};
        break;
    case AdPosition::TopRight:
        anchor = {1.0f, 1.0f}, offset = {-w, -h};
        break;
    case AdPosition::BottomLeft:
        anchor = {0.0f, 0.0f}, offset = {w, h};
        break;
    case AdPosition::BottomRight:
        anchor = {1.0f, 0.0f}, offset = {-w, h};
        break;
    case AdPosition::Center:
        anchor = {0.5f, 0.5f}, offset = {0, 0};
        break;
    }
}

// Runs a load: after the delay either an ad (a fresh response) or the no-fill error.
template <class Ad, class Callback>
void LoadFullScreen(const std::string& adUnitId, Callback done) {
    MobileAds& network = MobileAds::Current();
    // The delay is read now, but the fill setting and its message only when the callback runs, so
    // changing those also affects loads already waiting.
    network.schedule().After(network.settings.loadDelay, [adUnitId, done = std::move(done)] {
        MobileAds& now = MobileAds::Current();
        if (!now.settings.fill) {
            done(nullptr, AdError{kNoFillCode, now.settings.noFillMessage});
            return;
        }
        // The counter is raised before it is returned, so the first id is "local-response-1".
        ResponseInfo response{"local-response-" + std::to_string(now.NextResponse()), "LocalAdapter"};
        // Must be made as a shared_ptr, since Show calls shared_from_this on the ad.
        done(std::make_shared<Ad>(adUnitId, std::move(response)), std::nullopt);
    });
}

template <class F, class... Args>
void Raise(const F& handler, Args&&... args) {
    if (handler) {
        handler(std::forward<Args>(args)...);
    }
}

} // namespace

std::string ResponseInfo::ToString() const {
    return "{ \"responseId\": \"" + responseId + "\", \"adapter\": \"" + adapter + "\" }";
}

std::string AdError::ToString() const {
    return "code " + std::to_string(code) + ": " + message;
}

MobileAds& MobileAds::Current() {
    return Engine::current().Get<MobileAds>();
}

void MobileAds::Initialize(std::function<void()> onComplete) {
    MobileAds& network = Current();
    network.schedule_.After(network.settings.initDelay, [onComplete = std::move(onComplete)] {
        // Set before the callback, so initialized() already returns true inside it.
        Current().initialized_ = true;
        if (onComplete) {
            onComplete();
        }
    });
}

bool MobileAds::initialized() {
    return Current().initialized_;
}

AdNetworkSettings& MobileAds::Settings() {
    return Current().settings;
}

void MobileAds::OnFrameBegin() {
    schedule_.RunDue();
}

// ---- banners

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() {
    // A view can outlive the engine; the panel is looked up only while one exists.
    if (Engine::currentOrNull() != nullptr) {
        if (GameObject* panel = panel_.get()) {
            Object::Destroy(panel);
        }
    }
}

void BannerView::LoadAd(const AdRequest&) {
    if (destroyed_ || loading_) {
        return;
    }
    loading_ = true;
    MobileAds& network = MobileAds::Current();
    // The weak reference lets the owner drop the view during a load. It is empty for a view that
    // no shared_ptr owns, and such a load would never finish.
    network.schedule().After(network.settings.loadDelay, [weak = weak_from_this()] {
        std::shared_ptr<BannerView> self = weak.lock();
        if (!self || self->destroyed_) {
            return;
        }
        // Cleared before the events, so a handler may call LoadAd again at once. If a repeated
        // load fails, the banner loaded earlier stays.
        self->loading_ = false;
        MobileAds& now = MobileAds::Current();
        if (!now.settings.fill) {
            Raise(self->OnBannerAdLoadFailed, AdError{kNoFillCode, now.settings.noFillMessage});
            return;
        }
        self->loaded_ = true;
        self->Draw();
        Raise(self->OnBannerAdLoaded);
    });
}

void BannerView::Show() {
    // Before a load has finished this only records the wish; Draw applies it once the banner is
    // loaded.
    visible_ = true;
    Draw();
}

void BannerView::Hide() {
    visible_ = false;
    Draw();
}

void BannerView::Destroy() {
    // Stops a waiting load from drawing or raising events, and makes later Draw calls do nothing.
    destroyed_ = true;
    if (GameObject* panel = panel_.get()) {
        Object::Destroy(panel->transform()->root()->gameObject());
    }
    panel_.reset();
}

bool BannerView::isDrawn() const {
    GameObject* panel = panel_.get();
    return panel != nullptr && panel->activeInHierarchy();
}

void BannerView::Draw() {
    if (destroyed_ || !loaded_) {
        return;
    }
    // The panel is built on the first draw and reused; later draws only switch it on or off. A
    // banner hidden before it loaded is built too, but left inactive.
    if (!panel_) {
        Vector2 anchor;
        Vector2 offset;
        Corner(position_, size_, anchor, offset);
        Vector2 size{static_cast<float>(size_.width), static_cast<float>(size_.height)};
        GameObject* panel =
            SdkPanel::CreateOverlay("Banner " + adUnitId_, SdkPanel::kBannerOrder, Color(0.95f, 0.93f, 0.85f), anchor,
                                    anchor, offset, size);
        SdkPanel::AddLabel(panel->transform(), "Text", "Advertisement", size_.height >= 100 ? 30 : 20, {0.5f, 0.5f},
                           {0, 0}, size, Color(0.20f, 0.25f, 0.35f));
        // Holds the overlay's root and not the inner panel, so SetActive and Destroy reach the
        // whole overlay.
        panel_ = panel->transform()->root()->gameObject();
    }
    panel_->SetActive(visible_);
}

// ---- full-screen formats

void FullScreenAd::Present(const std::string& kind, std::function<void()> watched) {
    MobileAds& network = MobileAds::Current();
    // A failed show leaves shown_ unset, so an unused ad can be tried again when another
    // advertisement was in the way.
    if (!CanShowAd() || network.settings.showFails || AdPlaceholder::showing() != nullptr) {
        AdError error{kShowFailedCode, CanShowAd() ? "The ad could not be shown." : "The ad was already shown."};
        Raise(OnAdFullScreenContentFailed, error);
        return;
    }
    // Set before the events, so a handler that calls Show again gets the failure event and not a
    // second advertisement.
    shown_ = true;
    Raise(OnAdFullScreenContentOpened);
    Raise(OnAdImpressionRecorded);
    Raise(OnAdPaid, AdValue{1000, "USD"});
    // The callback uses a plain this pointer, which stays valid because `watched` carries the
    // shared_ptr taken in Show. A reward is granted before the closed event.
    AdPlaceholder::Open(kNetworkName, kind, network.settings.adSeconds,
                        [this, watched = std::move(watched)](bool toTheEnd) {
                            if (toTheEnd && watched) {
                                watched();
                            }
                            Raise(OnAdFullScreenContentClosed);
                        });
}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    LoadFullScreen<InterstitialAd>(adUnitId, std::move(done));
}

void InterstitialAd::Show() {
    // The placeholder's end must not outlive the ad's owner letting go of it.
    auto keep = shared_from_this();
    Present("Interstitial advertisement", [keep] {});
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    LoadFullScreen<RewardedAd>(adUnitId, std::move(done));
}

void RewardedAd::Show(std::function<void(const Reward&)> rewarded) {
    auto keep = shared_from_this();
    // Capturing `keep` holds the ad until the placeholder lets go of its callback, even if the
    // game drops its own pointer in the meantime.
    Present("Rewarded advertisement", [keep, rewarded = std::move(rewarded)] {
        if (rewarded) {
            rewarded(Reward{1.0, "Reward"});
        }
    });
}

} // namespace engine
