#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class FootstepSounds;
}

namespace KorvelScripts {
class SO_MainManager;
class TutorialHandler;
} // namespace KorvelScripts

class FPSController;
class GunHanddle;

// The input mapper on the root of every player rig: each frame of a playing level it turns the touch
// controls' axes, buttons and keys into look, move, jump, boost, breath, fire, zoom, reload and
// weapon-switch requests for the first-person controller and the weapon switcher. Switching the
// component off (bullet cameras, the duel) stops all player input.
class FPSInputController : public engine::Behaviour {
public:
    // The rig's weapon switcher, taken from the same object at creation.
    engine::Ref<GunHanddle> gunHanddle;
    // The rig's footsteps, taken from the same object at creation.
    engine::Ref<engine::FootstepSounds> footstepSounds;
    // The rig's first-person controller, taken from the same object at creation.
    engine::Ref<FPSController> FPSmotor;
    // The global state, taken at the first frame.
    engine::Ref<KorvelScripts::SO_MainManager> soMM;
    // The scene's tutorial, looked up while none is known.
    engine::Ref<KorvelScripts::TutorialHandler> tutorialHandler;

    // Speed factor while the boost key is held.
    static constexpr float kBoost = 1.7f;
    // Distance between footsteps while boosting, and otherwise.
    static constexpr float kBoostStepDistance = 2.5f;
    static constexpr float kStepDistance = 2.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The scene's tutorial, or nullptr.
    KorvelScripts::TutorialHandler* Tutorial();
};
