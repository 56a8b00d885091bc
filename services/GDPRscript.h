#pragma once

#include "engine/core/Behaviour.h"
#include "engine/sdk/ConsentInformation.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Asks the ad network's consent service whether the user must give ad consent and, when it is
// required, shows the consent form with the game stopped; once consent is obtained the game runs on.
class GDPRscript : public engine::Behaviour {
public:
    // The loaded consent form.
    std::shared_ptr<engine::ConsentForm> _consentForm;
    // Time has been released after consent.
    bool Trigger = false;
    // Set once consent is obtained.
    inline static float timedelay = 0.0f;
    // Hashed ids of the test devices that the request's debug region applies to (a setting).
    std::vector<std::string> testDeviceHashedIds;

    void Start() override;
    void Update() override;

private:
    void OnConsentInfoUpdated(const std::optional<engine::FormError>& error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<engine::ConsentForm> form,
                           const std::optional<engine::FormError>& error);
    void OnShowForm(const std::optional<engine::FormError>& error);
    void ConsentFailed(const engine::FormError& error);

    // This component stopped the game's time for the form.
    bool stoppedTime_ = false;
};
