#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/sdk/SdkSchedule.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Whether the user must give ad consent, as the primary ad network's consent service numbers it.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

// Which region a listed test device pretends to be in.
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

// Test settings of a consent request; they apply only on the listed test devices.
struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

// What a consent update asks with.
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

// Why a consent step failed.
struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

// How the local consent service behaves (tests and content set these).
struct ConsentSettings {
    // The device is in a region where consent is required.
    bool inConsentRegion = false;
    // This device's hashed id, matched against a request's test devices.
    std::string deviceHashedId = "local-device";
    // A consent form is configured for the game.
    bool formAvailable = true;
    // Make the update, the form load or the form show fail.
    bool failUpdate = false;
    bool failLoad = false;
    bool failShow = false;
};

// The local stand-in of the primary ad network's consent service. The status (not determined, not
// required, required, obtained) is kept in the preference store, so a consent given once holds in
// later runs. Answers arrive on the main thread at the next frame.
class ConsentInformation : public Subsystem {
public:
    // Reads the stored status.
    ConsentInformation();

    // Works out whether consent is required; `done` gets an error or nothing.
    static void Update(const ConsentRequestParameters& request, std::function<void(std::optional<FormError>)> done);
    // The status now.
    static ConsentStatus GetConsentStatus();
    // Whether a form can be loaded (after an update).
    static bool IsConsentFormAvailable();
    // Forgets the stored status.
    static void Reset();
    // How the service behaves.
    static ConsentSettings& Settings();

    // Internal.
    static ConsentInformation& Current();
    SdkSchedule& schedule() { return schedule_; }
    void SetStatus(ConsentStatus status);
    void OnFrameBegin() override;

    ConsentSettings settings;

private:
    SdkSchedule schedule_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool updated_ = false;
};

// The consent form: a panel over everything that asks for consent to personalised ads, with an
// Accept button.
class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
public:
    // Loads the form; `done` gets the form or an error.
    static void Load(std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)> done);
    // Shows the form; `done` runs when the user has answered (or with the error when it cannot show).
    void Show(std::function<void(std::optional<FormError>)> done);
    // The form on screen now, or null.
    static ConsentForm* showing();
    // The panel's Accept button while shown.
    GameObject* acceptButton() const { return accept_.get(); }
    // Answers the form as its Accept button does.
    void Accept();

private:
    std::function<void(std::optional<FormError>)> answered_;
    Ref<GameObject> panel_;
    Ref<GameObject> accept_;
    std::shared_ptr<ConsentForm> keepAlive_;
    inline static std::weak_ptr<ConsentForm> showing_;
};

} // namespace engine
