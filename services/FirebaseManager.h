#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

// The analytics wrapper: a persistent scene component found on first use.
class FirebaseManager : public engine::Behaviour {
public:
    // Every logging call writes a debug line first.
    bool isDebuggable = false;

    // The first wrapper of the loaded scenes, remembered and kept across scene loads; nullptr when
    // no scene holds one.
    static FirebaseManager* Instance();
    // Logs an event without parameters.
    void LogEvent(const std::string& eventName);

private:
    static engine::Ref<FirebaseManager> instance_;
};
