#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"

#include <optional>

namespace engine {
class Transform;
}

class FPSController;
class GunHanddle;

// The duel's computer rival. It sits on the player's own rig beside the controller and the weapon
// switcher and, while enabled, drives that rig: it wanders, takes the nearest creature within range,
// walks up to it, zooms, turns body and eye onto it and fires the rig's gun. The duel's turn switch
// enables it for the computer's turns; outside the duel ("GameType" not "multi") it switches itself
// off at its first frame.
class FPSAIController : public engine::Behaviour {
public:
    // What the rival is doing. It starts in Wandering; Idle is never entered.
    enum class State { Idle = 0, Wandering = 1, Chasing = 2, Searching = 3 };

    // Master switch, read by the decision loop at every tick; false ends the loop.
    bool active = true;

    // Behavior
    // Largest distance (3-D) at which a creature is taken as target or held as target.
    float detectionRange = 150.0f;
    // Search time loaded when the decision loop drops a held target.
    float loseTargetTime = 5.0f;
    // Walking speed; one step moves at most moveSpeed times the physics step.
    float moveSpeed = 10.0f;
    // Radius of the disc around the rig in which wander points are drawn.
    float wanderRadius = 20.0f;
    // Loaded into the wander timer when a new wander point is drawn.
    float wanderInterval = 3.0f;
    // Base rate of the aim's easing.
    float aimSmooth = 18.0f;
    // Degrees per second of the walking turn; one step turns at most turnSpeed times the physics step.
    float turnSpeed = 360.0f;
    // Least game time in seconds between two shot attempts.
    float fireCooldown = 1.2f;

    // The rig's controller, taken from the own object at creation; its FPSmain object is the eye.
    engine::Ref<FPSController> controller;
    // The rig's weapon switcher, taken from the own object at creation.
    engine::Ref<GunHanddle> gunHandle;
    // Current state.
    State state = State::Wandering;
    // The creature being hunted.
    engine::Ref<engine::Transform> target;
    // Where the target was last seen.
    engine::Vector3 lastKnownTargetPosition;
    // Aim offset added to the target's position, drawn per target.
    engine::Vector3 targetOffset;
    // Current wander point.
    engine::Vector3 wanderTarget;
    // Time left before a new wander point is drawn.
    float wanderTimer = 0.0f;
    // Time left for searching.
    float lostTargetTimer = 0.0f;
    // Game time of the last shot attempt that passed the cooldown.
    float lastFireTime = 0.0f;
    // Game time of the first moment the rival was ever aimed at a target; 0 until then, never reset.
    float targetSeenTime = 0.0f;
    // Game time that must pass after targetSeenTime before a shot.
    float reactionDelay = 0.6f;

    // Whether each of the three routines is held: the decision loop stays held after it ended through
    // `active` until a disable clears it; the chase and the aim release themselves when they end.
    bool DecisionLoopHeld() const { return aiFlowRoutine.has_value(); }
    bool ChaseRunning() const { return chaseRoutine.has_value(); }
    bool AimRunning() const { return aimRoutine.has_value(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // Decision loop: one tick every 0.1 to 0.3 s of game time.
    engine::Routine AIFlow();
    // One wandering tick.
    void Wander();
    // One step of the rig toward `pos`: turn and walk, sizes taken from the physics step.
    void MoveTowards(const engine::Vector3& pos);
    // Keeps or drops the held target, or takes the nearest creature in range.
    void LookForTarget();
    // Per-frame approach, zoom and shots at the target.
    engine::Routine ChaseTargetRoutine();
    // One searching tick: walk to where the target was last seen until the search time is used up.
    void Search();
    // Per-frame easing of body and eye onto `aimTarget`.
    engine::Routine SmoothAim(engine::Ref<engine::Transform> aimTarget);
    // Whether the eye looks within 5 degrees of `targetPos`.
    bool IsAimedAtTarget(const engine::Vector3& targetPos) const;
    // Fires the rig's gun when the cooldown allows.
    void Shoot();

    // The rig's eye: the controller's FPSmain object, the rig itself without one.
    engine::Transform* Eye() const;
    // Stops the walking input of the rig's own controls.
    void StopWalking();
    void StartDecisionLoop();
    void StartChase();
    void StopChase();
    void StopAim();

    std::optional<engine::RoutineHandle> aiFlowRoutine;
    std::optional<engine::RoutineHandle> chaseRoutine;
    std::optional<engine::RoutineHandle> aimRoutine;
};
