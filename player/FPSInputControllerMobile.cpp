/*
 * Turns touches on four pads into look, move, shoot and zoom requests for the rig while a level is
 * playing, with jump still read from the input buttons.
 */
#include "player/FPSInputControllerMobile.h"

#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Application.h"
#include "framework/SO_MainManager.h"
#include "player/FPSController.h"
#include "player/GunHanddle.h"

void FPSInputControllerMobile::Awake() {
    gunHanddle = GetComponent<GunHanddle>();
    FPSmotor = GetComponent<FPSController>();
}

void FPSInputControllerMobile::Start() {
    engine::Application::SetTargetFrameRate(60);
    soMM = KorvelScripts::SO_MainManager::Instance();
}

void FPSInputControllerMobile::Update() {
    if (!soMM->TempData.IsLevelPlaying) {
        return;
    }
    engine::Vector2 aim = touchAim.OnDragDirection(true);
    // The vertical drag changes sign: with the default multiplier of 0.05, a drag of (40, 20)
    // becomes a look of (2, -1).
    FPSmotor->mouseDirection = engine::Vector2(aim.x * TouchSensMult, -aim.y * TouchSensMult);
    engine::Vector2 move = touchMove.OnTouchDirection(false);
    FPSmotor->Move(engine::Vector3(move.x, 0.0f, move.y));
    FPSmotor->Jump(engine::Input::GetButton("Jump"));
    if (touchShoot.OnTouchPress()) {
        gunHanddle->Shoot();
    }
    if (touchZoom.OnTouchRelease()) {
        gunHanddle->ZoomToggle();
    }
}

void FPSInputControllerMobile::OnGUI() {
    // Drawing does not test IsLevelPlaying, so the pads are drawn even in frames where Update
    // ignores them.
    touchMove.Draw();
    touchAim.Draw();
    touchShoot.Draw();
    touchZoom.Draw();
}
