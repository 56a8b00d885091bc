#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

#include <string>

namespace engine {
class BackendApp;
}

// The analytics wrapper: a persistent scene component found on first use, with an optional
// delayed check of the backend's dependencies; once that succeeds every logging call writes a
// debug line first.
class FirebaseManager : public engine::Behaviour {
public:
    // Every logging call writes a debug line first.
    bool isDebuggable = false;
    // The backend's default app, kept after a successful check.
    engine::BackendApp* app = nullptr;
    // Seconds of game time before the dependency check (0: at the first frame).
    float initializationDelay = 0.0f;

    // The first wrapper of the loaded scenes, remembered and kept across scene loads; nullptr when
    // no scene holds one.
    static FirebaseManager* Instance();

    void Start() override;

    // Logs an event without parameters.
    void LogEvent(const std::string& eventName);
    // Logs an event with one integer or text parameter.
    void LogEvent(const std::string& eventName, const std::string& parameterName, int parameterValue);
    void LogEvent(const std::string& eventName, const std::string& parameterName,
                  const std::string& parameterValue);
    // Logs an event with a parameter list of exactly one parameter.
    void LogEventParameter(const std::string& eventName, const std::string& parameterName,
                           int parameterValue);
    void LogEventParameter(const std::string& eventName, const std::string& parameterName,
                           const std::string& parameterValue);

private:
    void CheckDependencies();
    engine::Routine CheckDependenciesLater(float seconds);
    void Debug(const std::string& line) const;

    static engine::Ref<FirebaseManager> instance_;
};
