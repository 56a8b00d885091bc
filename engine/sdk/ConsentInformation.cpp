/*
 * Simulates an ad consent flow locally: an update decides whether consent is needed, a form is
 * loaded and shown, and accepting it stores the answer. Update, Load and a refused Show answer
 * through a shared schedule that is run at the start of a frame, while a shown form answers when
 * it is accepted. A form can only be loaded after an update has succeeded. The settings can force
 * the update, the load or the show to fail.
 */
#include "engine/sdk/ConsentInformation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/sdk/SdkPanel.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// The preference key of the stored status.
constexpr const char* kStatusKey = "sdk.consent.status";
constexpr int kInternalError = 1;
constexpr int kUnavailable = 2;

PreferenceStore& Store() {
    return Engine::current().Get<PreferenceStore>();
}

} // namespace

ConsentInformation::ConsentInformation() {
    int stored = Store().GetInt(kStatusKey, 0);
    // Only an answer the user gave is kept; the rest is worked out again by an update.
    status_ = stored == static_cast<int>(ConsentStatus::Obtained) ? ConsentStatus::Obtained : ConsentStatus::Unknown;
}

ConsentInformation& ConsentInformation::Current() {
    return Engine::current().Get<ConsentInformation>();
}

void ConsentInformation::Update(const ConsentRequestParameters& request,
                                std::function<void(std::optional<FormError>)> done) {
    ConsentInformation& service = Current();
    const ConsentDebugSettings& debug = request.debugSettings;
    const auto& ids = debug.testDeviceHashedIds;
    // The debug geography counts only when this device's hashed id is in the request's list;
    // otherwise the configured region stands.
    bool testDevice = std::find(ids.begin(), ids.end(), service.settings.deviceHashedId) != ids.end();
    bool inRegion = service.settings.inConsentRegion;
    if (testDevice && debug.geography != DebugGeography::Disabled) {
        inRegion = debug.geography == DebugGeography::EEA;
    }
    // The region is fixed here, at the time of the request, while failUpdate and the status are
    // read when the answer is due. The debug settings belong to the caller, so only the resulting
    // bool is captured.
    service.schedule_.After(0.0f, [inRegion, done = std::move(done)] {
        ConsentInformation& now = Current();
        // A failed update leaves updated_ and the status as they were, so an earlier successful
        // update still counts.
        if (now.settings.failUpdate) {
            if (done) {
                done(FormError{kInternalError, "The consent information could not be updated."});
            }
            return;
        }
        now.updated_ = true;
        // An answer already given outlasts later updates, even when the region now says otherwise.
        // Any other status is worked out afresh, so Required can turn into NotRequired.
        if (now.status_ != ConsentStatus::Obtained) {
            now.SetStatus(inRegion ? ConsentStatus::Required : ConsentStatus::NotRequired);
        }
        if (done) {
            done(std::nullopt);
        }
    });
}

ConsentStatus ConsentInformation::GetConsentStatus() {
    return Current().status_;
}

bool ConsentInformation::IsConsentFormAvailable() {
    ConsentInformation& service = Current();
    return service.updated_ && service.settings.formAvailable;
}

void ConsentInformation::Reset() {
    ConsentInformation& service = Current();
    // Clearing this as well makes the form unavailable until another update succeeds.
    service.updated_ = false;
    service.SetStatus(ConsentStatus::Unknown);
}

ConsentSettings& ConsentInformation::Settings() {
    return Current().settings;
}

void ConsentInformation::SetStatus(ConsentStatus status) {
    // Memory and the preference store change together. The constructor takes back only Obtained,
    // so a stored Required reads as Unknown in the next run.
    status_ = status;
    Store().SetInt(kStatusKey, static_cast<int>(status));
}

void ConsentInformation::OnFrameBegin() {
    schedule_.RunDue();
}

void ConsentForm::Load(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done) {
    ConsentInformation::Current().schedule().After(0.0f, [done = std::move(done)] {
        ConsentInformation& service = ConsentInformation::Current();
        // Availability is judged when the answer is due, not when Load was called.
        if (service.settings.failLoad || !ConsentInformation::IsConsentFormAvailable()) {
            done(nullptr, FormError{kUnavailable, "No consent form is available."});
            return;
        }
        done(std::make_shared<ConsentForm>(), std::nullopt);
    });
}

void ConsentForm::Show(std::function<void(std::optional<FormError>)> done) {
    ConsentInformation& service = ConsentInformation::Current();
    // Only one form can be up at a time: a second Show gets the error and the first form stays as
    // it is.
    if (service.settings.failShow || showing() != nullptr) {
        service.schedule().After(0.0f, [done = std::move(done)] {
            if (done) {
                done(FormError{kInternalError, "The consent form could not be shown."});
            }
        });
        return;
    }
    // A set callback also marks the form as waiting for an answer, which Accept checks.
    answered_ = std::move(done);
    GameObject* panel = SdkPanel::CreateOverlay("Consent Form", SdkPanel::kConsentOrder, Color(0.10f, 0.12f, 0.18f, 0.92f));
    Transform* area = panel->transform();
    SdkPanel::AddBox(area, "Card", {0.5f, 0.5f}, {0, 0}, {860, 460}, Color(0.22f, 0.26f, 0.36f));
    SdkPanel::AddLabel(area, "Title", "Your privacy matters", 44, {0.5f, 0.5f}, {0, 150}, {800, 70},
                       Color(1.0f, 0.85f, 0.35f));
    SdkPanel::AddLabel(area, "Body",
                       "We and our partners use data to show you ads that fit you\n"
                       "and to measure how they do. Do you agree?",
                       26, {0.5f, 0.5f}, {0, 40}, {800, 120});
    Button* accept = SdkPanel::AddButton(area, "Accept", "Accept", {0.5f, 0.5f}, {0, -110}, {260, 80},
                                         Color(0.20f, 0.55f, 0.30f));
    // The listener holds the form weakly, so keepAlive_ alone decides how long the form outlives
    // its caller's pointer.
    accept->onClick().AddListener([weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            self->Accept();
        }
    });
    // The root is kept, not the returned object, so that Accept destroys the whole overlay.
    panel_ = panel->transform()->root()->gameObject();
    accept_ = accept->gameObject();
    // The panel holds the form while it waits for the answer.
    keepAlive_ = shared_from_this();
    // Weak, so this static never keeps an answered form alive.
    showing_ = weak_from_this();
}

ConsentForm* ConsentForm::showing() {
    auto form = showing_.lock();
    // The panel is tested too, because a form can still be held by its caller after its panel has
    // gone. The returned pointer does not own the form.
    return form && form->panel_ ? form.get() : nullptr;
}

void ConsentForm::Accept() {
    // The callback is emptied by the first answer, so a second press or call does nothing.
    if (!answered_) {
        return;
    }
    // Stored before the callback runs, so a caller that reads the status there already sees
    // Obtained.
    ConsentInformation::Current().SetStatus(ConsentStatus::Obtained);
    if (GameObject* panel = panel_.get()) {
        Object::Destroy(panel);
    }
    panel_.reset();
    accept_.reset();
    // Both members are emptied before the call, so the callback may show this form again without
    // its new state being wiped afterwards. The local self keeps the form alive until this method
    // returns, since keepAlive_ may have been its last owner.
    auto done = std::exchange(answered_, nullptr);
    auto self = std::exchange(keepAlive_, nullptr);
    done(std::nullopt);
}

} // namespace engine
