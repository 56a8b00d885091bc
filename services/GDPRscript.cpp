/*
 * Takes a consent form from request to answer: Start updates the consent information, an available
 * form is loaded, and if consent is required the form is shown with game time stopped. Update
 * polls the status on its own and restarts time once consent is obtained. Errors from each stage
 * meet in ConsentFailed, and `stoppedTime_` tells it whether this script stopped the game.
 */
#include "services/GDPRscript.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/time/Time.h"

namespace {

// Set once consent is obtained (nothing reads it).
constexpr float kTimeDelayAfterConsent = 6.0f;

} // namespace

void GDPRscript::Start() {
    engine::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    request.debugSettings.geography = engine::DebugGeography::EEA;
    request.debugSettings.testDeviceHashedIds = testDeviceHashedIds;
    // The callbacks may arrive after this object is destroyed, so they go through a reference that
    // then reads empty.
    engine::Ref<GDPRscript> self(this);
    engine::ConsentInformation::Update(request, [self](std::optional<engine::FormError> error) {
        if (GDPRscript* script = self.get()) {
            script->OnConsentInfoUpdated(error);
        }
    });
}

void GDPRscript::OnConsentInfoUpdated(const std::optional<engine::FormError>& error) {
    if (error) {
        ConsentFailed(*error);
        return;
    }
    if (engine::ConsentInformation::IsConsentFormAvailable()) {
        LoadConsentForm();
    }
}

void GDPRscript::LoadConsentForm() {
    engine::Ref<GDPRscript> self(this);
    engine::ConsentForm::Load(
        [self](std::shared_ptr<engine::ConsentForm> form, std::optional<engine::FormError> error) {
            if (GDPRscript* script = self.get()) {
                script->OnLoadConsentForm(std::move(form), error);
            }
        });
}

void GDPRscript::OnLoadConsentForm(std::shared_ptr<engine::ConsentForm> form,
                                   const std::optional<engine::FormError>& error) {
    if (error) {
        ConsentFailed(*error);
        return;
    }
    _consentForm = std::move(form);
    if (engine::ConsentInformation::GetConsentStatus() == engine::ConsentStatus::Required) {
        // Time is stopped and the flag set before Show, so a failure reported at once can already
        // undo it.
        engine::Time::SetTimeScale(0.0f);
        stoppedTime_ = true;
        engine::Ref<GDPRscript> self(this);
        _consentForm->Show([self](std::optional<engine::FormError> showError) {
            if (GDPRscript* script = self.get()) {
                script->OnShowForm(showError);
            }
        });
    }
}

void GDPRscript::OnShowForm(const std::optional<engine::FormError>& error) {
    engine::Log::Info("Consent aa gya !!!");
    if (error) {
        ConsentFailed(*error);
        return;
    }
    // The form is loaded again after it closes; OnLoadConsentForm then shows it once more if
    // consent is still required.
    LoadConsentForm();
}

// An error before a form was shown leaves the time scale alone, since this script has not changed
// it.
void GDPRscript::ConsentFailed(const engine::FormError& error) {
    engine::Log::Error("consent: " + error.Message);
    // A form that failed after the game was stopped for it must not leave the game frozen.
    if (stoppedTime_) {
        stoppedTime_ = false;
        engine::Time::SetTimeScale(1.0f);
    }
}

void GDPRscript::Update() {
    // `Trigger` lets the block below run once; otherwise it would undo a later pause on the next
    // frame.
    if (Trigger) {
        return;
    }
    if (engine::ConsentInformation::GetConsentStatus() == engine::ConsentStatus::Obtained) {
        engine::Time::SetTimeScale(1.0f);
        Trigger = true;
        timedelay = kTimeDelayAfterConsent;
        stoppedTime_ = false;
    }
}
