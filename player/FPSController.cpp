/*
 * Turns look and move input into the rotation of the view and the motor's direction, and bobs the
 * view camera. Input calls store targets or write straight to the motor; Update then eases the
 * look toward its targets, while FixedUpdate moves the camera around the rest pose that Start
 * recorded. Both are gated by PlayerMayAct. Move, Jump and Boost use the motor without testing it,
 * so it has to be set before they are called.
 */
#include "player/FPSController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "framework/SO_Float.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "levels/TurnManager.h"
#include "levels/TutorialHandler.h"
#include "player/CharacterMotor.h"

#include <cmath>
#include <exception>

using engine::Vector3;
using KorvelScripts::GamePlayManager;

namespace {

// Slope limits of the controller: normal ground, and inside a "climbBoost" volume.
constexpr float kSlopeLimit = 45.0f;
constexpr float kClimbBoostSlopeLimit = 65.0f;

} // namespace

// One turn at most is taken off: with limits of -60 and 60, 370 becomes 10 and -400 becomes -40,
// but 800 becomes 440 and is then clamped to 60.
float FPSController::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) {
        angle += 360.0f;
    }
    if (angle > 360.0f) {
        angle -= 360.0f;
    }
    return engine::Mathf::Clamp(angle, min, max);
}

engine::Transform* FPSController::LookPivot() const {
    if (engine::GameObject* pivot = FPSmain.get()) {
        return pivot->transform();
    }
    return transform();
}

void FPSController::Start() {
    Guarded("first frame", [this] {
        soMM = KorvelScripts::SO_MainManager::Instance();
        engine::PlayerPrefs::SetInt("Infrared", 1);
        if (engine::GameObject* view = FPSCamera.get()) {
            localCameraPositionTemp = view->transform()->localPosition();
            localCameraRotationTemp = view->transform()->localRotation();
        }
        // The rest pose above is read before this swap, so it comes from the object FPSCamera
        // named first.
        if (engine::PlayerPrefs::GetInt("Infrared", 0) == 1 && CAM) {
            FPSCamera = CAM;
        }
        if (!motor) {
            motor = GetComponent<CharacterMotor>();
        }
        if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
            body->SetFreezeRotation(true);
        }
        originalRotation = engine::Quaternion::identity;
    });
}

// Without a level manager, or outside multiplayer, a playing level is enough. In multiplayer a
// missing turn manager means no, and the search repeats on later calls until one is found.
bool FPSController::PlayerMayAct() {
    if (!soMM || !soMM->TempData.IsLevelPlaying) {
        return false;
    }
    GamePlayManager* orchestrator = GamePlayManager::Instance();
    if (orchestrator == nullptr || !orchestrator->isMultiplayer) {
        return true;
    }
    if (!turnManager_) {
        turnManager_ = engine::FindObjectOfType<TurnManager>();
    }
    return turnManager_ && turnManager_->playerTurn;
}

void FPSController::Move(const Vector3& directionVector) {
    direction = directionVector;
    Vector3 input = directionVector;
    // Input shorter than about 0.00001 passes through unscaled, which keeps the division by length
    // below away from zero.
    if (input.sqrMagnitude() >= 1e-10f) {
        if (!tutorialHandler) {
            tutorialHandler = engine::FindObjectOfType<KorvelScripts::TutorialHandler>();
        }
        if (KorvelScripts::TutorialHandler* tutorial = tutorialHandler.get()) {
            if (tutorial->tutorialPointIndex == 1) {
                tutorial->PerformAction();
            }
        }
        // Half a stick's travel walks at a quarter of full speed.
        float length = input.magnitude();
        // Capping the length stops a diagonal such as (1, 0, 1), about 1.41 long, from exceeding
        // full speed.
        float scaled = std::fmin(length, 1.0f);
        input = input / length * (scaled * scaled);
    }
    // Taking the yaw alone keeps the move direction level when the player looks up or down.
    float yaw = LookPivot()->rotation().eulerAngles().y;
    motor->inputMoveDirection = engine::Quaternion::Euler(0.0f, yaw, 0.0f) * input;
}

void FPSController::Jump(bool jump) {
    motor->inputJump = jump;
}

void FPSController::Boost(float mult) {
    motor->boostMults = mult;
}

// Despite the name, true turns the weapon view on.
void FPSController::HideGun(bool visible) {
    if (engine::Camera* view = GunView.get()) {
        view->SetEnabled(visible);
    }
}

// PlayerMayAct has to come first, since it also establishes that soMM is set. The action bullet
// stops the look here but not the bob in FixedUpdate.
void FPSController::Update() {
    if (!PlayerMayAct() || soMM->TempData.IsActionBulletOn) {
        return;
    }
    Guarded("look", [this] { Look(); });
}

void FPSController::Look() {
    // All easing here is per frame, scaled by the time scale only where it says so.
    if (CharacterMotor* body = motor.get()) {
        // Closes a deltaTime share of the gap to 1: a boost of 2 drops to 1.98 after a 0.02 second
        // frame.
        body->boostMults += (1.0f - body->boostMults) * engine::Time::deltaTime();
    }
    stunY -= stunY / 20.0f;

    if (Noise) {
        float t = engine::Time::time();
        float scale = engine::Time::timeScale();
        // The random factor gives a target of at most 0.2 either way at the default strength of
        // 0.1 (10 / 5 * 0.1). Closing a hundredth of the gap per frame turns the jitter into a
        // slow drift.
        int r = engine::Random::Range(-10, 10);
        noisedeltaX += scale * ((std::cos(t) * static_cast<float>(r) / 5.0f * noiseX - noisedeltaX) / 100.0f);
        r = engine::Random::Range(-10, 10);
        noisedeltaY += scale * ((std::sin(t) * static_cast<float>(r) / 5.0f * noiseY - noisedeltaY) / 100.0f);
    } else {
        noisedeltaX = 0.0f;
        noisedeltaY = 0.0f;
    }

    // The player's sensitivity setting; without the setting the component keeps its own values.
    if (KorvelScripts::SO_Float* setting = soMM->SOs.Sensitivity.get()) {
        sensitivityX = setting->Value;
        sensitivityY = setting->Value;
    }

    // Sway is added to the look target, so it really moves the aim and accumulates; a
    // breathHolderVal of 0 cancels it.
    rotationXtemp += mouseDirection.x * sensitivityX * sensitivityXMult + noisedeltaX * breathHolderVal;
    rotationYtemp += mouseDirection.y * sensitivityY * sensitivityYMult + noisedeltaY * breathHolderVal;
    float scale = engine::Time::timeScale();
    // With delayMouse at 3, a gap of 9 degrees closes by 3 in one frame at normal time scale. At
    // time scale 0 the view holds still while the targets still take input. The divisor must not
    // be zero.
    rotationX += (rotationXtemp - rotationX) / delayMouse * scale;
    rotationY += (rotationYtemp - rotationY) / delayMouse * scale;

    // After a full turn both the yaw and its target restart at 0, the same heading as 360.
    // Resetting the yaw alone would make the view spin back a whole turn toward the old target.
    if (rotationX >= 360.0f || rotationX <= -360.0f) {
        rotationX = 0.0f;
        rotationXtemp = 0.0f;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    // The pitch target is limited too; otherwise input past the limit would pile up and have to be
    // undone before the view moved back.
    rotationYtemp = ClampAngle(rotationYtemp, minimumY, maximumY);

    engine::Quaternion yaw = engine::Quaternion::AngleAxis(rotationX, Vector3::up);
    // The kick is added after the clamp, so a pitch of 60 with a kick of 5 gives 65. As it is not
    // stored in rotationY, the view settles back as stunY decays.
    engine::Quaternion pitch = engine::Quaternion::AngleAxis(rotationY + stunY, Vector3::left);
    LookPivot()->SetLocalRotation(originalRotation * yaw * pitch);

    breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10.0f;

    if (engine::GameObject* view = FPSCamera.get()) {
        Vector3 angles = view->transform()->eulerAngles();
        rotationDif = angles - lastRotation;
        lastRotation = angles;
    }
}

void FPSController::FixedUpdate() {
    if (!PlayerMayAct()) {
        return;
    }
    Guarded("bob", [this] { BobAndRoll(); });
}

void FPSController::BobAndRoll() {
    engine::CharacterController* body = GetComponent<engine::CharacterController>();
    if (body == nullptr || !FPSCamera) {
        return; // a rig without a body or a view camera has nothing to bob
    }
    // Halved, so the thresholds of 3 and 1 below correspond to real speeds of 6 and 2.
    float speed = body->velocity().magnitude() * 0.5f;
    // At frequency 0 the cosine stays 1 and the sine 0, so a slow or standing rig eases to a fixed
    // point 0.3 above the rest position.
    float frequency = 0.0f;
    float amplitude = 1.0f;
    if (speed > 3.0f) {
        frequency = 1.8f;
        amplitude = 2.0f;
    } else if (speed > 1.0f) {
        frequency = 1.0f;
    }
    float step = engine::Time::deltaTime();
    float blend = engine::Mathf::Clamp(step * 3.0f, 0.0f, 1.0f);
    localCameraRotationOffset = Vector3::Lerp(localCameraRotationOffset, Vector3::zero, blend);

    float t = engine::Time::fixedTime();
    float a = std::cos(frequency * t * 10.0f);
    float b = std::sin(frequency * t * 5.0f);
    engine::Transform* view = FPSCamera->transform();
    // The vertical wave runs at twice the rate of the sideways one, giving two rises per
    // side-to-side sway. At amplitude 2 the reach is 0.4 sideways and 0.6 vertically.
    Vector3 target = localCameraPositionTemp + Vector3(amplitude * b * 0.2f, amplitude * a * 0.3f, 0.0f);
    view->SetLocalPosition(Vector3::Lerp(view->localPosition(), target, blend));
    // The roll offset fades by itself above while the camera follows with its own easing, so a
    // forced roll comes in and goes out smoothly.
    engine::Quaternion rest =
        engine::Quaternion::Euler(localCameraRotationTemp.eulerAngles() + localCameraRotationOffset);
    view->SetLocalRotation(engine::Quaternion::Slerp(view->localRotation(), rest, step * 3.0f));
}

void FPSController::OnTriggerEnter(engine::Collider* other) {
    Guarded("trigger", [this, other] {
        engine::Ref<engine::Collider> volume = other;
        if (volume->name() == "HolyShine") {
            Destroy(volume->gameObject());
        }
        if (volume->name() == "climbBoost") {
            GetComponent<engine::CharacterController>()->SetSlopeLimit(kClimbBoostSlopeLimit);
        }
    });
}

void FPSController::OnTriggerExit(engine::Collider* other) {
    Guarded("trigger", [this, other] {
        engine::Ref<engine::Collider> volume = other;
        if (volume->name() == "climbBoost") {
            // Sets the fixed normal limit instead of restoring the value held before entry, so a
            // rig configured with another limit has 45 from here on.
            GetComponent<engine::CharacterController>()->SetSlopeLimit(kSlopeLimit);
        }
    });
}
