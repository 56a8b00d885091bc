#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/time/Routine.h"

#include <limits>

namespace KorvelScripts {
class SO_MainManager;
}

// Moves the player rig's character controller: speed limits by direction, acceleration limits, slope
// handling, gravity, jumping, sliding down too-steep ground and riding moving platforms. The
// first-person controller writes the input direction, the jump flag and the boost factor; nothing
// moves while the running level is not being played.
class CharacterMotor : public engine::Behaviour {
public:
    // How a platform's motion carries over into a jump.
    enum class MovementTransferOnJump {
        None = 0,         // the jump ignores the platform
        InitTransfer = 1, // the platform's speed at take-off is kept in the air
        PermaTransfer = 2,
        PermaLocked = 3 // the motor stays locked to the platform, even in the air
    };

    // The motor's own motion.
    struct CharacterMotorMovement {
        // Collision flags of the last move.
        engine::CollisionFlags collisionFlags = engine::CollisionFlags::None;
        // The actual velocity.
        engine::Vector3 velocity;
        // Velocity taken over from a platform.
        engine::Vector3 frameVelocity;
        // The last ground contact.
        engine::Vector3 hitPoint;
        // The ground contact before it.
        engine::Vector3 lastHitPoint{std::numeric_limits<float>::infinity(), 0.0f, 0.0f};
    };

    // Jump settings and state.
    struct CharacterMotorJumping {
        // Whether the motor jumps at all.
        bool enabled = true;
        // Height of a tapped jump.
        float baseHeight = 1.6f;
        // Extra height while the jump button stays held.
        float extraHeight = 1.6f;
        // How far a jump leans toward the ground normal on walkable ground...
        float perpAmount = 2.0f;
        // ...and on too-steep ground.
        float steepPerpAmount = 1.5f;
        // In a jump.
        bool jumping = false;
        // The jump button has been held since the jump started.
        bool holdingJumpButton = false;
        // Time the current jump started.
        float lastStartTime = 0.0f;
        // Time the jump button went down (-100: not down).
        float lastButtonDownTime = -100.0f;
        // Direction of the current jump.
        engine::Vector3 jumpDir = engine::Vector3::up;
    };

    // Riding on moving ground.
    struct CharacterMotorMovingPlatform {
        // Whether platforms carry the motor.
        bool enabled = true;
        // What a jump keeps of the platform's motion.
        MovementTransferOnJump movementTransfer = MovementTransferOnJump::PermaTransfer;
        // The platform hit by the last move.
        engine::Ref<engine::Transform> hitPlatform;
        // The platform the motor rides.
        engine::Ref<engine::Transform> activePlatform;
        // The motor's foot point on the platform, local and world.
        engine::Vector3 activeLocalPoint;
        engine::Vector3 activeGlobalPoint;
        // The motor's rotation relative to the platform, and in the world.
        engine::Quaternion activeLocalRotation;
        engine::Quaternion activeGlobalRotation;
        // The platform's local-to-world matrix at the last step.
        engine::Matrix4x4 lastMatrix;
        // The platform's velocity at the motor's foot point.
        engine::Vector3 platformVelocity;
        // The platform was joined at the last step.
        bool newPlatform = false;
    };

    // Sliding down ground steeper than the controller's slope limit.
    struct CharacterMotorSliding {
        // Whether the motor slides.
        bool enabled = true;
        // Speed of the slide.
        float slidingSpeed = 15.0f;
        // How much the input steers the slide sideways...
        float sidewaysControl = 1.0f;
        // ...and speeds it up or slows it down.
        float speedControl = 0.4f;
    };

    // When false, input is ignored and air control is lost.
    bool canControl = true;
    // Speed factor; the controller sets it while the boost key is held and lets it ease back to 1.
    float boostMults = 1.0f;
    // Speed limits by direction, units per second.
    float maxForwardSpeed = 5.0f;
    float maxSidewaysSpeed = 5.0f;
    float maxBackwardsSpeed = 5.0f;
    // Moves in the physics step rather than in the frame step.
    bool useFixedUpdate = true;
    // Speed factor by the slope angle (degrees) of the current velocity.
    engine::AnimationCurve slopeSpeedMultiplier{{-90.0f, 1.0f}, {0.0f, 1.0f}, {90.0f, 0.0f}};
    // Acceleration limits on the ground and in the air, units per second squared.
    float maxGroundAcceleration = 30.0f;
    float maxAirAcceleration = 20.0f;
    // Gravity and the fastest fall.
    float gravity = 10.0f;
    float maxFallSpeed = 20.0f;
    // Input, written by the first-person controller.
    engine::Vector3 inputMoveDirection;
    bool inputJump = false;
    // The global state; its running-level record gates the motor.
    engine::Ref<KorvelScripts::SO_MainManager> soMM;
    // Motion, jump, platform and slide records.
    CharacterMotorMovement movement;
    CharacterMotorJumping jumping;
    CharacterMotorMovingPlatform movingPlatform;
    CharacterMotorSliding sliding;
    // Standing on ground.
    bool grounded = true;
    // The ground's normal under the motor (zero in the air), and at the move before.
    engine::Vector3 groundNormal;
    engine::Vector3 lastGroundNormal;
    // The motor's transform and the character controller it moves, taken when enabled.
    engine::Ref<engine::Transform> tr;
    engine::Ref<engine::CharacterController> controller;

    // In a jump.
    bool IsJumping() const { return jumping.jumping; }
    // Sliding down too-steep ground.
    bool IsSliding() const { return grounded && sliding.enabled && TooSteep(); }
    // The last move hit something above.
    bool IsTouchingCeiling() const;
    // Standing on ground.
    bool IsGrounded() const { return grounded; }
    // The input direction.
    engine::Vector3 GetDirection() const { return inputMoveDirection; }
    // Switches control on or off.
    void SetControllable(bool controllable) { canControl = controllable; }
    // Leaves the ground with `velocity` and drops any platform speed carried.
    void SetVelocity(const engine::Vector3& velocity);
    // The speed limit in a direction of the motor's own space.
    float MaxSpeedInDirection(const engine::Vector3& desiredMovementDirection) const;
    // The take-off speed that reaches `targetJumpHeight`.
    float CalculateJumpVerticalSpeed(float targetJumpHeight) const;
    // The ground under the motor is steeper than the controller's slope limit.
    bool TooSteep() const;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

private:
    bool IsLevelPlaying() const;
    // One move of the motor over `dt` seconds.
    void UpdateFunction(float dt);
    engine::Vector3 ApplyInputVelocityChange(engine::Vector3 velocity, float dt);
    engine::Vector3 ApplyGravityAndJumping(engine::Vector3 velocity, float dt);
    engine::Vector3 GetDesiredHorizontalVelocity() const;
    static engine::Vector3 AdjustGroundVelocityToNormal(const engine::Vector3& hVelocity,
                                                        const engine::Vector3& normal);
    bool IsGroundedTest() const { return groundNormal.y > 0.01f; }
    bool MoveWithPlatform() const;
    bool TransfersPlatformSpeed() const;
    // Drops the platform's speed from the motion on landing (after two steps on a new platform,
    // and only if still on it).
    engine::Routine SubtractNewPlatformVelocity();
};
