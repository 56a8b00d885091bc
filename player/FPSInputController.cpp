/*
 * Polls axes, buttons and keys once per frame and pushes them into the controller, weapon switcher
 * and footstep player on the same object. Awake has to find those siblings, and Start the global
 * state, before the first Update, which uses them unchecked. While no level is playing Update
 * returns at once and sends nothing.
 */
#include "player/FPSInputController.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Application.h"
#include "engine/sdk/FootstepSounds.h"
#include "framework/SO_MainManager.h"
#include "levels/TutorialHandler.h"
#include "player/FPSController.h"
#include "player/GunHanddle.h"

using engine::Input;
using engine::KeyCode;

void FPSInputController::Awake() {
    FPSmotor = GetComponent<FPSController>();
    gunHanddle = GetComponent<GunHanddle>();
    footstepSounds = GetComponent<engine::FootstepSounds>();
}

void FPSInputController::Start() {
    engine::Application::SetTargetFrameRate(60);
    soMM = KorvelScripts::SO_MainManager::Instance();
}

KorvelScripts::TutorialHandler* FPSInputController::Tutorial() {
    // An empty reference is searched for again on each call, so in a scene without a tutorial
    // every frame with Fire1 held costs a scene search.
    if (!tutorialHandler) {
        tutorialHandler = engine::FindObjectOfType<KorvelScripts::TutorialHandler>();
    }
    return tutorialHandler.get();
}

void FPSInputController::Update() {
    if (!soMM->TempData.IsLevelPlaying) {
        return;
    }
    // Nothing here is caught: a failing request ends the mapping for this frame.
    FPSController& controller = *FPSmotor;
    controller.mouseDirection = engine::Vector2(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
    controller.Move(engine::Vector3(Input::GetAxis("Horizontal"), 0.0f, Input::GetAxis("Vertical")));
    controller.Jump(Input::GetButton("Jump"));

    bool boosting = Input::GetKey(KeyCode::LeftShift);
    if (boosting) {
        controller.Boost(kBoost);
    }
    footstepSounds->SetStepDistance(boosting ? kBoostStepDistance : kStepDistance);
    // Holding the boost key also steadies the scope.
    controller.breathHolderValtarget = boosting ? 0.0f : 1.0f;

    // Shoot is requested on each frame the button is held, so the pacing has to come from the gun
    // side, as GunBase::Shoot does with FireRate and gunState.
    if (Input::GetButton("Fire1")) {
        if (KorvelScripts::TutorialHandler* tutorial = Tutorial()) {
            tutorial->PerformAction();
        }
        gunHanddle->Shoot();
    }
    if (Input::GetButtonDown("Fire2")) {
        KorvelScripts::TutorialHandler* tutorial = Tutorial();
        // Zooming counts as a tutorial action at point index 1 alone, while firing counts at any
        // point.
        if (tutorial != nullptr && tutorial->tutorialPointIndex == 1) {
            tutorial->PerformAction();
        }
        gunHanddle->Zoom();
    }
    float scroll = Input::GetAxis("Mouse ScrollWheel");
    // The sign alone matters: -0.3 and -0.1 both give one step of -1, and exactly 0 gives none.
    if (scroll < 0.0f) {
        gunHanddle->ZoomAdjust(-1);
    } else if (scroll > 0.0f) {
        gunHanddle->ZoomAdjust(1);
    }
    if (Input::GetKeyDown(KeyCode::R)) {
        gunHanddle->Reload();
    }
    if (Input::GetKeyDown(KeyCode::Q)) {
        gunHanddle->SwitchGun();
    }
}
