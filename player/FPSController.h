#pragma once

#include "player/GuardedStep.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Collider;
class GameObject;
} // namespace engine

namespace KorvelScripts {
class SO_MainManager;
class TutorialHandler;
} // namespace KorvelScripts

class CharacterMotor;
class TurnManager;

// The first-person controller on the root of every player rig: the look with its easing, recoil and
// scope sway, the view camera's bob and roll, and move input turned into the motor's direction
// relative to the view's yaw. The input mapper and the duel's rival feed it; the gun writes its
// recoil, scope sensitivity, sway switch and camera roll here and reads back the turn rate and the
// move direction for the weapon's sway.
class FPSController : public engine::Behaviour {
public:
    // The character motor; taken from the same object at the first frame when not set.
    engine::Ref<CharacterMotor> motor;
    // Look input of the current frame, written by the input mapper.
    engine::Vector2 mouseDirection;
    // The camera object that bobs and rolls.
    engine::Ref<engine::GameObject> FPSCamera;
    // A second camera object that takes FPSCamera's place at the first frame.
    engine::Ref<engine::GameObject> CAM;
    // The pivot that turns with the look; without one the controller's own object turns.
    engine::Ref<engine::GameObject> FPSmain;
    // The weapon-view camera that HideGun switches.
    engine::Ref<engine::Camera> GunView;
    // Per-axis look multipliers, rewritten each frame by the gun.
    float sensitivityXMult = 1.0f;
    float sensitivityYMult = 1.0f;
    // Look sensitivity, overwritten each frame with the settings' value.
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    // Look limits in degrees.
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    // Easing divisor of the look: the view closes 1/delayMouse of the gap per frame.
    float delayMouse = 3.0f;
    // Scope sway strength per axis.
    float noiseX = 0.1f;
    float noiseY = 0.1f;
    // Scope sway on; the gun sets it while zoomed.
    bool Noise = false;
    // Applied yaw and pitch in degrees, and their targets.
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    float rotationXtemp = 0.0f;
    float rotationYtemp = 0.0f;
    // Base of the look rotation; identity from the first frame.
    engine::Quaternion originalRotation;
    // Current sway offsets.
    float noisedeltaX = 0.0f;
    float noisedeltaY = 0.0f;
    // Pitch kick in degrees; decays by a twentieth every frame. The gun's recoil and hits land here.
    float stunY = 0.0f;
    // Target and eased factor of the scope sway; 0 holds the breath.
    float breathHolderValtarget = 1.0f;
    float breathHolderVal = 1.0f;
    // The last move input; the weapon leans into sideways movement.
    engine::Vector3 direction;
    // Change of the view camera's world Euler angles in the last frame (degrees); the weapon lags
    // behind it.
    engine::Vector3 rotationDif;
    // The view camera's world Euler angles at the end of the last frame.
    engine::Vector3 lastRotation;
    // Rest pose of the view camera, taken at the first frame.
    engine::Vector3 localCameraPositionTemp;
    engine::Quaternion localCameraRotationTemp;
    // Extra Euler rotation of the view camera (degrees), set by the gun while chambering zoomed;
    // it eases back to zero.
    engine::Vector3 localCameraRotationOffset;
    // The global state, taken at the first frame.
    engine::Ref<KorvelScripts::SO_MainManager> soMM;
    // The scene's tutorial, looked up when needed.
    engine::Ref<KorvelScripts::TutorialHandler> tutorialHandler;

    // Move input: the motor's direction relative to the view's yaw, at the square of its length.
    void Move(const engine::Vector3& directionVector);
    // Holds (true) or releases the motor's jump.
    void Jump(bool jump);
    // Sets the motor's speed factor.
    void Boost(float mult);
    // Shows or hides the weapon-view camera when there is one.
    void HideGun(bool visible);
    // Sets the look input.
    void Aim(const engine::Vector2& aimDirection) { mouseDirection = aimDirection; }
    // Sets the target of the sway factor.
    void Holdbreath(float val) { breathHolderValtarget = val; }
    // Kicks the view's pitch.
    void Stun(float val) { stunY = val; }
    // Rolls the view camera.
    void CameraForceRotation(const engine::Vector3& axis) { localCameraRotationOffset = axis; }
    // Wraps an angle once into -360..360, then clamps it to min..max.
    static float ClampAngle(float angle, float min, float max);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    // Whether the rig may act this frame: the level plays and, in a duel, it is the player's turn.
    bool PlayerMayAct();
    // The object that turns with the look.
    engine::Transform* LookPivot() const;
    void Look();
    void BobAndRoll();
    void LogFailure(const char* step, const char* what) const {
        LogStepFailure("FPSController", *this, step, what);
    }
    template <class Step>
    void Guarded(const char* step, Step&& body) {
        GuardedStep("FPSController", *this, step, std::forward<Step>(body));
    }

    engine::Ref<TurnManager> turnManager_;
};
