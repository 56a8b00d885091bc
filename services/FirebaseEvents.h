#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
}

// Logs the main-menu entry event and offers event logging to the menu's buttons.
class FirebaseEvents : public engine::Behaviour {
public:
    // The lock overlay of the pro-hunt level sets in the menu.
    engine::Ref<engine::GameObject> LockedObjectProhunt;

    void Start() override;

    // Logs `eventName` with the analytics logger.
    void InvokeFirebaseEvent(const std::string& eventName);
    // Logs `eventName` only while the pro-hunt sets are unlocked (the lock overlay is not shown).
    void EventCheckForProHunt(const std::string& eventName);
};
