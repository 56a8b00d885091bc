#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace KorvelScripts {

// The running level's orchestrator: starts the level, holds the registered player rig and guns,
// passes and fails the level and switches the rig's cameras.
class GamePlayManager : public engine::Behaviour {
public:
    // The scene's orchestrator; set at creation and never cleared.
    static engine::Ref<GamePlayManager> instance;

    // The rig's first-person view, registered by its weapon switcher.
    engine::Ref<engine::Behaviour> FpsCamera;
    // The rig's weapon overlay view, registered by its weapon switcher.
    engine::Ref<engine::Behaviour> GunCamera;

    GamePlayManager();
    // Turns the first-person and weapon cameras on or off (each when assigned).
    void ToggleFpsAndGunCamera(bool isOn);
};

} // namespace KorvelScripts
