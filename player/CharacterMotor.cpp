/*
 * Turns `inputMoveDirection` and `inputJump` into collision-checked moves of a character
 * controller, once per frame or per physics step while the level is played. A step derives a
 * velocity from input, then from gravity and jumping, lets a moving platform carry the body, and
 * moves it; the contact callback fills `groundNormal` and the platform hit during that move. The
 * velocity is then measured from the distance really covered, and the next step starts from it.
 * `OnEnable` must have found the controller before a step runs, and the platform pose saved at a
 * step's end feeds the next one.
 */
#include "player/CharacterMotor.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/time/Time.h"
#include "framework/SO_MainManager.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

void CharacterMotor::OnEnable() {
    tr = transform();
    controller = GetComponent<engine::CharacterController>();
}

void CharacterMotor::Start() {
    soMM = KorvelScripts::SO_MainManager::Instance();
}

bool CharacterMotor::IsLevelPlaying() const {
    return soMM && soMM->TempData.IsLevelPlaying;
}

void CharacterMotor::Update() {
    if (!IsLevelPlaying()) {
        return;
    }
    if (!useFixedUpdate) {
        UpdateFunction(engine::Time::deltaTime());
    }
}

void CharacterMotor::FixedUpdate() {
    if (!IsLevelPlaying()) {
        return;
    }
    float dt = engine::Time::deltaTime();
    if (movingPlatform.enabled) {
        if (engine::Transform* platform = movingPlatform.activePlatform.get()) {
            engine::Matrix4x4 now = platform->localToWorldMatrix();
            // Right after landing, `lastMatrix` was stored by the movement step rather than one
            // physics step ago, so dividing by `dt` could give a false speed; the first pass only
            // refreshes it. Comparing the point under the body, not the platform's origin, also
            // counts the platform's rotation.
            if (!movingPlatform.newPlatform) {
                movingPlatform.platformVelocity =
                    (now.MultiplyPoint3x4(movingPlatform.activeLocalPoint) -
                     movingPlatform.lastMatrix.MultiplyPoint3x4(movingPlatform.activeLocalPoint)) /
                    dt;
            }
            movingPlatform.lastMatrix = now;
            movingPlatform.newPlatform = false;
        } else {
            movingPlatform.platformVelocity = Vector3::zero;
        }
    }
    if (useFixedUpdate) {
        UpdateFunction(dt);
    }
}

bool CharacterMotor::MoveWithPlatform() const {
    return movingPlatform.enabled &&
           (grounded || movingPlatform.movementTransfer == MovementTransferOnJump::PermaLocked) &&
           movingPlatform.activePlatform;
}

bool CharacterMotor::TransfersPlatformSpeed() const {
    return movingPlatform.enabled &&
           (movingPlatform.movementTransfer == MovementTransferOnJump::InitTransfer ||
            movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer);
}

void CharacterMotor::UpdateFunction(float dt) {
    // The measured velocity is divided by `dt` further down.
    if (dt <= 0.0f) {
        return;
    }
    engine::CharacterController& body = *controller;
    engine::Transform& self = *tr;

    Vector3 velocity = movement.velocity;
    velocity = ApplyInputVelocityChange(velocity, dt);
    velocity = ApplyGravityAndJumping(velocity, dt);

    if (MoveWithPlatform()) {
        engine::Transform& platform = *movingPlatform.activePlatform;
        // The contact point saved in platform space at the end of the last step is turned back
        // into world space; if the platform slid 0.2 along x, the body is moved 0.2 before its own
        // motion.
        Vector3 newGlobalPoint = platform.TransformPoint(movingPlatform.activeLocalPoint);
        Vector3 moveDistance = newGlobalPoint - movingPlatform.activeGlobalPoint;
        if (!(moveDistance == Vector3::zero)) {
            body.Move(moveDistance);
        }
        engine::Quaternion newGlobalRotation = platform.rotation() * movingPlatform.activeLocalRotation;
        engine::Quaternion rotationDiff =
            newGlobalRotation * engine::Quaternion::Inverse(movingPlatform.activeGlobalRotation);
        float yRotation = rotationDiff.eulerAngles().y;
        if (yRotation != 0.0f) {
            self.Rotate(0.0f, yRotation, 0.0f);
        }
    }

    // Taken after the platform's carry, so that the carry is not measured as the body's own
    // velocity.
    Vector3 lastPosition = self.position();
    Vector3 currentMovementOffset = velocity * dt;
    // Presses a grounded body down far enough to keep contact over steps and down slopes of up to
    // 45 degrees: with a step offset of 0.3, moving 0.1 sideways gives 0.3 and moving 0.5 gives
    // 0.5.
    float pushDownOffset = std::max(
        body.stepOffset(), Vector3(currentMovementOffset.x, 0.0f, currentMovementOffset.z).magnitude());
    if (grounded) {
        currentMovementOffset -= pushDownOffset * Vector3::up;
    }

    // Both must be empty before the move, since the contact callback keeps the most upward normal
    // and would otherwise compare against the last step's.
    movingPlatform.hitPlatform.reset();
    groundNormal = Vector3::zero;
    movement.collisionFlags = body.Move(currentMovementOffset);
    movement.lastHitPoint = movement.hitPoint;
    lastGroundNormal = groundNormal;

    if (movingPlatform.enabled && !(movingPlatform.activePlatform == movingPlatform.hitPlatform)) {
        if (engine::Transform* hit = movingPlatform.hitPlatform.get()) {
            movingPlatform.activePlatform = hit;
            movingPlatform.lastMatrix = hit->localToWorldMatrix();
            movingPlatform.newPlatform = true;
        }
    }

    // The actual velocity, never faster than intended sideways (a wall slows it, nothing speeds it).
    Vector3 oldHVelocity(velocity.x, 0.0f, velocity.z);
    movement.velocity = (self.position() - lastPosition) / dt;
    Vector3 newHVelocity(movement.velocity.x, 0.0f, movement.velocity.z);
    // Guards the division by a zero length below. Otherwise, with 4 intended along x and 2
    // covered, the factor is 8 / 16 = 0.5 and the speed becomes 2; a covered 6 gives 1.5, cut to
    // 1.
    if (oldHVelocity == Vector3::zero) {
        movement.velocity = Vector3(0.0f, movement.velocity.y, 0.0f);
    } else {
        float projectedNewVelocity = Vector3::Dot(newHVelocity, oldHVelocity) / oldHVelocity.sqrMagnitude();
        movement.velocity =
            oldHVelocity * engine::Mathf::Clamp01(projectedNewVelocity) + movement.velocity.y * Vector3::up;
    }

    if (movement.velocity.y < velocity.y - 0.001f) {
        if (movement.velocity.y < 0.0f) {
            // Something pushed the motor down (stepping down a ledge): keep the intended speed.
            movement.velocity.y = velocity.y;
        } else {
            // A ceiling cut the jump.
            jumping.holdingJumpButton = false;
        }
    }

    if (grounded && !IsGroundedTest()) {
        grounded = false;
        if (TransfersPlatformSpeed()) {
            movement.frameVelocity = movingPlatform.platformVelocity;
            movement.velocity += movingPlatform.platformVelocity;
        }
        // The push-down found no ground: undo it, the motor walked off an edge.
        self.SetPosition(self.position() + pushDownOffset * Vector3::up);
    } else if (!grounded && IsGroundedTest()) {
        grounded = true;
        jumping.jumping = false;
        StartCoroutine(SubtractNewPlatformVelocity());
    }

    // Saved after the position corrections, so the next step sees only the platform's movement.
    // The point is the centre of the capsule's lower sphere: centre 1, height 2 and radius 0.5 put
    // it 0.5 above the position.
    if (MoveWithPlatform()) {
        engine::Transform& platform = *movingPlatform.activePlatform;
        movingPlatform.activeGlobalPoint =
            self.position() + Vector3::up * (body.center().y - body.height() * 0.5f + body.radius());
        movingPlatform.activeLocalPoint = platform.InverseTransformPoint(movingPlatform.activeGlobalPoint);
        movingPlatform.activeGlobalRotation = self.rotation();
        movingPlatform.activeLocalRotation =
            engine::Quaternion::Inverse(platform.rotation()) * movingPlatform.activeGlobalRotation;
    }
}

Vector3 CharacterMotor::ApplyInputVelocityChange(Vector3 velocity, float dt) {
    if (!canControl) {
        inputMoveDirection = Vector3::zero;
    }
    Vector3 desiredVelocity;
    if (grounded && TooSteep()) {
        // Slide down the slope; the input only steers and brakes a little.
        Vector3 downhill = Vector3(groundNormal.x, 0.0f, groundNormal.z).normalized();
        Vector3 projectedMoveDir = Vector3::Project(inputMoveDirection, downhill);
        desiredVelocity = downhill + projectedMoveDir * sliding.speedControl +
                          (inputMoveDirection - projectedMoveDir) * sliding.sidewaysControl;
        desiredVelocity = desiredVelocity * sliding.slidingSpeed;
    } else {
        desiredVelocity = GetDesiredHorizontalVelocity();
    }
    if (movingPlatform.enabled && movingPlatform.movementTransfer == MovementTransferOnJump::PermaTransfer) {
        desiredVelocity += movement.frameVelocity;
        desiredVelocity.y = 0.0f;
    }
    if (grounded) {
        desiredVelocity = AdjustGroundVelocityToNormal(desiredVelocity, groundNormal);
    } else {
        // Keeps the fall speed out of the acceleration limit; `ApplyGravityAndJumping` restores it
        // from `movement.velocity.y`.
        velocity.y = 0.0f;
    }
    float maxVelocityChange = (grounded ? maxGroundAcceleration : maxAirAcceleration) * dt;
    Vector3 velocityChangeVector = desiredVelocity - velocity;
    if (velocityChangeVector.sqrMagnitude() > maxVelocityChange * maxVelocityChange) {
        velocityChangeVector = velocityChangeVector.normalized() * maxVelocityChange;
    }
    if (grounded || canControl) {
        velocity += velocityChangeVector;
    }
    if (grounded) {
        velocity.y = std::min(velocity.y, 0.0f);
    }
    return velocity;
}

Vector3 CharacterMotor::ApplyGravityAndJumping(Vector3 velocity, float dt) {
    float now = engine::Time::time();
    if (!inputJump || !canControl) {
        jumping.holdingJumpButton = false;
        jumping.lastButtonDownTime = -100.0f;
    }
    // The press time is recorded once and not refreshed by holding, which lets a press shortly
    // before landing count: pressed at 10.0 and still held, a landing at 10.15 jumps and one at
    // 10.25 does not.
    if (inputJump && jumping.lastButtonDownTime < 0.0f && canControl) {
        jumping.lastButtonDownTime = now;
    }

    if (grounded) {
        velocity.y = std::min(0.0f, velocity.y) - gravity * dt;
    } else {
        // Gravity pulls twice as hard in the air, so jumps are short and falls feel heavy.
        velocity.y = movement.velocity.y - 2.0f * gravity * dt;
        // During this window a straight-up jump gets one gravity back, halving the pull. An extra
        // height of 2 at a launch speed of 5 lasts 0.4 s.
        if (jumping.jumping && jumping.holdingJumpButton &&
            now < jumping.lastStartTime +
                      jumping.extraHeight / CalculateJumpVerticalSpeed(jumping.baseHeight)) {
            velocity += jumping.jumpDir * gravity * dt;
        }
        velocity.y = std::max(velocity.y, -maxFallSpeed);
    }

    if (grounded) {
        if (jumping.enabled && canControl && (now - jumping.lastButtonDownTime < 0.2f)) {
            // Cleared before the move, or the push-down in `UpdateFunction` would press the jump
            // back to the ground.
            grounded = false;
            jumping.jumping = true;
            jumping.lastStartTime = now;
            jumping.lastButtonDownTime = -100.0f;
            jumping.holdingJumpButton = true;
            float lean = TooSteep() ? jumping.steepPerpAmount : jumping.perpAmount;
            jumping.jumpDir = Vector3::Slerp(Vector3::up, groundNormal, lean);
            velocity.y = 0.0f;
            velocity += jumping.jumpDir * CalculateJumpVerticalSpeed(jumping.baseHeight);
            if (TransfersPlatformSpeed()) {
                movement.frameVelocity = movingPlatform.platformVelocity;
                velocity += movingPlatform.platformVelocity;
            }
        } else {
            jumping.holdingJumpButton = false;
        }
    }
    return velocity;
}

Vector3 CharacterMotor::GetDesiredHorizontalVelocity() const {
    Vector3 desiredLocalDirection = tr->InverseTransformDirection(inputMoveDirection);
    float maxSpeed = MaxSpeedInDirection(desiredLocalDirection);
    if (grounded) {
        // The slope comes from the last measured motion: a velocity of (4, 3, 0) climbs at
        // asin(0.6), about 37 degrees, and downhill angles are negative.
        float movementSlopeAngle =
            std::asin(engine::Mathf::Clamp(movement.velocity.normalized().y, -1.0f, 1.0f)) *
            engine::Mathf::Rad2Deg;
        maxSpeed *= slopeSpeedMultiplier.Evaluate(movementSlopeAngle);
    }
    return tr->TransformDirection(desiredLocalDirection * maxSpeed);
}

Vector3 CharacterMotor::AdjustGroundVelocityToNormal(const Vector3& hVelocity, const Vector3& normal) {
    // The two cross products tilt the horizontal velocity into the ground plane, and its length is
    // put back afterwards: 5 up a 45 degree slope becomes about 3.5 forward and 3.5 up. Swapping
    // the operands of one product would reverse the direction.
    Vector3 sideways = Vector3::Cross(Vector3::up, hVelocity);
    return Vector3::Cross(sideways, normal).normalized() * hVelocity.magnitude();
}

float CharacterMotor::MaxSpeedInDirection(const Vector3& desiredMovementDirection) const {
    if (desiredMovementDirection == Vector3::zero) {
        return 0.0f;
    }
    // The limits form an ellipse over the directions. With forward 10, sideways 5 and `boostMults`
    // 1 the multiplier is 2: straight ahead gives 10, and the diagonal (1, 0, 1) gives about 6.3.
    // `maxSidewaysSpeed` must not be zero.
    float zAxisEllipseMultiplier = (desiredMovementDirection.z > 0.0f ? maxForwardSpeed : maxBackwardsSpeed) *
                                   boostMults / maxSidewaysSpeed * boostMults;
    Vector3 temp =
        Vector3(desiredMovementDirection.x, 0.0f, desiredMovementDirection.z / zAxisEllipseMultiplier)
            .normalized();
    temp.z *= zAxisEllipseMultiplier;
    return temp.magnitude() * maxSidewaysSpeed * boostMults;
}

float CharacterMotor::CalculateJumpVerticalSpeed(float targetJumpHeight) const {
    return std::sqrt(2.0f * targetJumpHeight * gravity);
}

bool CharacterMotor::TooSteep() const {
    // A limit of 45 degrees gives 0.707: a 30 degree slope, with normal y 0.866, can be walked,
    // and a 60 degree one, with 0.5, slides.
    return groundNormal.y <= std::cos(controller->slopeLimit() * engine::Mathf::Deg2Rad);
}

bool CharacterMotor::IsTouchingCeiling() const {
    return engine::HasFlag(movement.collisionFlags, engine::CollisionFlags::Above);
}

void CharacterMotor::SetVelocity(const Vector3& velocity) {
    // Left grounded, the next step would cap an upward speed at zero.
    grounded = false;
    movement.velocity = velocity;
    movement.frameVelocity = Vector3::zero;
}

void CharacterMotor::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    if (hit.normal.y > 0.0f && hit.normal.y > groundNormal.y && hit.moveDirection.y < 0.0f) {
        // A contact within about 0.03 units of the last one keeps the previous normal, so tiny
        // shifts of the contact do not tilt the ground direction.
        if ((hit.point - movement.lastHitPoint).sqrMagnitude() > 0.001f ||
            lastGroundNormal == Vector3::zero) {
            groundNormal = hit.normal;
        } else {
            groundNormal = lastGroundNormal;
        }
        movingPlatform.hitPlatform = hit.transform();
        movement.hitPoint = hit.point;
        movement.frameVelocity = Vector3::zero;
    }
}

engine::Routine CharacterMotor::SubtractNewPlatformVelocity() {
    if (TransfersPlatformSpeed()) {
        if (movingPlatform.newPlatform) {
            engine::Ref<engine::Transform> platform = movingPlatform.activePlatform;
            // The first physics step after landing only refreshes the matrix and the second
            // measures a speed, so both must pass before subtracting. Landing at 5 on a platform
            // moving at 3 leaves 2 relative to it.
            co_await engine::WaitFixed();
            co_await engine::WaitFixed();
            if (!grounded || !(platform == movingPlatform.activePlatform)) {
                co_return; // left the new platform again: nothing carried to remove
            }
        }
        movement.velocity -= movingPlatform.platformVelocity;
    }
}
