/*
 * Sets up three root objects that carry the ad manager with its fallback network, the connectivity
 * probe and the consent component, fed from one settings asset. RegisterServiceAssetTypes ties the
 * settings class to the name BuildServiceObjects loads it by, so it has to come first. The
 * networks are configured before the components exist, and the probe is handed the finished ad
 * manager. When the asset can't be loaded, a default-constructed settings object takes its place.
 */
#include "content/scenes/ServiceObjects.h"

#include "content/scenes/AdServiceSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/sdk/ConsentInformation.h"
#include "engine/sdk/MobileAds.h"
#include "engine/sdk/VideoAds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/CheckConnection.h"
#include "services/FallbackAds.h"
#include "services/GDPRscript.h"

namespace hunt::content::scenes {
namespace {

using engine::GameObject;

// The ad break sits over the game's canvases and under the advertisement it announces.
constexpr int kAdBreakOrder = 30000;

// Anchors in opposite corners with a zero size delta make the rect follow its parent's size.
engine::RectTransform* Stretch(GameObject* object) {
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

// The overlay "AdsBreak" (disabled) with its caption and the "Timer" countdown label.
void BuildAdBreak(AdsManager& ads) {
    // As a child of the ad manager, the overlay shares the manager's lifetime.
    GameObject* overlay = GameObject::Create("AdsBreak", ads.transform());
    Stretch(overlay);
    auto* canvas = overlay->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kAdBreakOrder);
    overlay->AddComponent<engine::Image>()->SetColor(engine::Color(0.05f, 0.06f, 0.09f, 0.85f));

    auto label = [&](const char* name, const char* text, int size, float y, const engine::Color& color) {
        GameObject* object = GameObject::Create(name, overlay->transform());
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetAnchoredPosition({0, y});
        // The box is 1.6 times the font size high: 76.8 units for the caption's 48, 192 for the
        // timer's 120.
        rect->SetSizeDelta({800, static_cast<float>(size) * 1.6f});
        auto* t = object->AddComponent<engine::Text>();
        t->SetText(text);
        t->SetFontSize(size);
        t->SetAlignment(engine::TextAnchor::MiddleCenter);
        t->SetColor(color);
        return t;
    };
    label("Caption", "Ad break", 48, 90, engine::Color(1.0f, 0.85f, 0.35f));
    ads.Timer = label("Timer", "3", 120, -40, engine::Color::white);
    ads.AdsBreak = canvas;
    // The canvas component goes off while the object stays active, so enabling ads.AdsBreak is
    // enough to show the overlay.
    canvas->SetEnabled(false);
}

} // namespace

void RegisterServiceAssetTypes() {
    engine::Resources::RegisterType<AdServiceSettings>("AdServiceSettings");
}

void BuildServiceObjects() {
    AdServiceSettings defaults;
    const AdServiceSettings* settings = engine::Resources::Load<AdServiceSettings>("AdServiceSettings");
    if (settings == nullptr) {
        engine::Log::Warning("services: no ad service settings; the ad networks run on their defaults");
        // From here the pointer may lead to the local `defaults`, so nothing built below may keep
        // it after the function returns.
        settings = &defaults;
    }
    // The networks and the consent region are set before the components are added, so whatever
    // those start finds the settings in place.
    settings->primaryNetwork.ApplyTo(engine::MobileAds::Settings());
    settings->fallbackNetwork.ApplyTo(engine::VideoAds::Settings());
    engine::ConsentInformation::Settings().inConsentRegion = settings->consentRegion;

    GameObject* adsObject = GameObject::Create("AdsManager");
    auto* ads = adsObject->AddComponent<AdsManager>();
    // These fields are filled after AddComponent, so code that runs while the component is being
    // added still sees their initial values.
    ads->bannerIDR = settings->bannerIDR;
    ads->rect_bannerID = settings->rect_bannerID;
    ads->rewardedID = settings->rewardedID;
    ads->interstitialID = settings->interstitialID;
    ads->testBannerID = settings->testBannerID;
    ads->testRewardedID = settings->testRewardedID;
    ads->testInterstitialID = settings->testInterstitialID;
    ads->enableTestMode = settings->enableTestMode;
    // The connectivity probe switches it on.
    ads->SetEnabled(false);
    BuildAdBreak(*ads);
    auto* fallback = adsObject->AddComponent<FallbackAds>();
    fallback->gameId = settings->fallbackGameId;
    fallback->testMode = settings->fallbackTestMode;

    GameObject* probeObject = GameObject::Create("CheckConnection");
    auto* probe = probeObject->AddComponent<CheckConnection>();
    probe->_manager = ads;
    probe->endpoint = settings->connectivityEndpoint;
    engine::Object::DontDestroyOnLoad(probeObject);

    GameObject* consentObject = GameObject::Create("GDPR");
    consentObject->AddComponent<GDPRscript>()->testDeviceHashedIds = settings->consentTestDeviceIds;
    engine::Object::DontDestroyOnLoad(consentObject);
}

} // namespace hunt::content::scenes
