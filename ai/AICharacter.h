#pragma once

#include "ai/EnmAreaShapes.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/time/RoutineHandle.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class CharacterController;
class Collider;
} // namespace engine

class MecanimControl;
class SelfDamage;

namespace KorvelScripts {

class AIWanderArea;
class SO_Animal;

// The brain of a creature of the newer levels (deer, predators, birds, dinosaurs), on the creature's
// root next to its character controller. It keeps the creature's settings and run state, starts the
// creature shortly after its first frame, runs its behaviour loops on the frame-scheduled runner,
// plays its state clips through the clip controller, and takes damage, dies and freezes.
class AICharacter : public engine::Behaviour {
public:
    // What the creature does towards its target.
    enum class EnmBehaviours { None = 0, Passive = 1, Aggressive = 2 };
    // What the creature does while no target is near (Escape starts nothing by itself).
    enum class EnmStationTypes { None = 0, Stationary = 1, Patrol = 2, Wander = 3, Escape = 4, Endless = 5 };
    // Animation states; each value's name is the name of the clip played for it.
    enum class EnmStates {
        None = 0,
        Idle = 1,
        Walk = 2,
        Run = 3,
        Attack = 4,
        Escape = 5,
        Rest = 6,
        Eat = 7,
        Dead = 8
    };
    // How a patrol route is walked.
    enum class EnmPatrolMethods { None = 0, Once = 1, Loop = 2, PingPong = 3 };
    // What the creature does once its target died.
    enum class EnmActionsAfterKillingEnemy { None = 0, EatEnemy = 1, ReturnToNormal = 2 };
    // Direction of the endless sideways run.
    enum class EndlessMoveTypes { None = 0, Forward = 1, Backward = 2 };

    // The creature's own sounds.
    class ClsSounds {
    public:
        // Played a moment after death.
        engine::Ref<engine::AudioClip> Death;
        // Played when an attack starts.
        engine::Ref<engine::AudioClip> Attack;
    };

    // The creature's animal type; its target count decides whether a kill counts as a target kill.
    engine::Ref<SO_Animal> soAnimalType;
    // The clip controller; the first one in the creature's hierarchy is taken at start when unset.
    engine::Ref<MecanimControl> mecanimControl;
    // The creature's audio source, taken from its object at start when unset; without one it is silent.
    engine::Ref<engine::AudioSource> myAudioSource;
    // The character controller on the creature's object, taken at start.
    engine::Ref<engine::CharacterController> cc;
    // Whether the creature's HUD navigation marker is shown.
    bool isMapPointerOn = false;
    // The object of the creature's HUD navigation marker, if it has one.
    engine::Ref<engine::GameObject> goMapPointer;
    // False from death on.
    bool isAlive = true;
    // With updateSpeed above 0, the loops step every updateSpeed seconds instead of every frame.
    bool useSlowUpdate = false;
    // Step interval of the slow update in seconds; 0 means every frame.
    float updateSpeed = 0.0f;
    // Layers hit by the ground rays that place wander points.
    engine::LayerMask groundLayer;
    // Whether the creature hunts or flees from its target.
    EnmBehaviours enmBehaviour = EnmBehaviours::None;
    // The creature's activity while no target is near.
    EnmStationTypes enmStationType = EnmStationTypes::None;
    // Direction of the endless run.
    EndlessMoveTypes endlessMoveTypes = EndlessMoveTypes::None;
    // The current state: the clip last cross-faded to.
    EnmStates enmState = EnmStates::None;
    // The displacement of the current movement step.
    engine::Vector3 moveDirection;
    // The creature's own bird-flocking component (birds), set by the content.
    engine::Ref<engine::Behaviour> flockChild;
    // The player's health when the target is the player.
    engine::Ref<SelfDamage> playerHealthScript;
    // The target creature when the target is another animal.
    engine::Ref<AICharacter> enemyAI;
    // Health at start.
    float maxHealth = 100.0f;
    // Health left; full at start.
    float currentHealth = 100.0f;
    // Delay of the death sound in seconds.
    float delayDeathSfx = 0.0f;
    // The dead body is removed after this many seconds when above 0.
    float removeBodyAfter = 0.0f;
    // A protected creature: its death fails the level.
    bool failLevelOnDeath = false;
    // A counted target: escape volumes react to it, and an endless runner plays Run only when set.
    bool incrementAnimalKilledCounter = true;
    // Every active collider of the creature's hierarchy at start, the character controller included.
    std::vector<engine::Ref<engine::Collider>> colliders;
    // The speed the forward speed moves toward.
    float targetSpeed = 0.0f;
    // Rate of the speed transition.
    float lerpSpeedBetweenMovementSpeeds = 2.0f;
    // Vertical displacement per step while not grounded (not scaled by frame time).
    float fallVelocity = -1.0f;
    // Walking speed in units per second.
    float walkSpeed = 1.0f;
    // Running speed in units per second, also the endless run speed.
    float runSpeed = 2.0f;
    // Turning speed in degrees per second.
    float rotationSpeed = 200.0f;
    // Moving creatures run (true) or walk (false).
    bool runTowardsTargetPoint = false;
    // Arrival distance, measured in the ground plane.
    float minDistanceToPoint = 1.0f;
    // The current speed.
    float forwardSpeed = 0.0f;
    // Layers of the path-blocking ray.
    engine::LayerMask blockedLayers;
    // Length of the path-blocking ray.
    float collisionCheckDistance = 1.0f;
    // World-space offset of the path-blocking ray's origin.
    engine::Vector3 raycastOffsetPosition{0.0f, 1.0f, 0.0f};
    // Creatures whose way this one blocks.
    std::vector<engine::Ref<AICharacter>> aiCharactersStoppedDueToMe;
    // The creature this one's path ray last hit.
    engine::Ref<AICharacter> collidingAICharacter;
    // Its children, in order, are the patrol waypoints.
    engine::Ref<engine::Transform> patrolWaypointGroup;
    // The waypoint the patrol starts at.
    int patrolStartWaypointIndex = 0;
    // Whether the creature stops at every waypoint.
    bool canStopAtEveryWaypoint = false;
    // Random stop range at a waypoint in seconds (minimum, maximum).
    engine::Vector2 stopDurationAtEveryWaypoint{1.0f, 10.0f};
    // How the patrol route is walked.
    EnmPatrolMethods enmPatrolMethod = EnmPatrolMethods::None;
    // The patrol loop.
    engine::RoutineHandle handlePatrol;
    // Route direction.
    bool isTraversingForward = true;
    // The waypoint group being followed (patrol or escape).
    engine::Ref<engine::Transform> targetRoute;
    // Child count of targetRoute.
    int waypointsCount = 0;
    // Index of the current target waypoint.
    int waypointIndex = 0;
    // Position of the current target waypoint.
    engine::Vector3 targetWaypointPosition;
    // Arrival latch: arrival actions happen once per waypoint or wander point.
    bool isTargetPositionReached = false;
    // A wander area shared with other creatures.
    engine::Ref<AIWanderArea> aiWanderArea;
    // The creature's own wander centre when no shared area is set.
    engine::Ref<engine::Transform> areaCenterPoint;
    // The creature's own wander area shape.
    EnmAreaShapes enmAreaShape = EnmAreaShapes::None;
    // The creature's own wander centre.
    engine::Vector3 areaCenterPosition;
    // Radius of the creature's own circular wander area.
    float areaRange = 0.0f;
    // Half extents of the creature's own square wander area (x and z used).
    engine::Vector3 areaRangeSquare{10.0f, 1.0f, 10.0f};
    // Colour of the wander area in editor drawings.
    engine::Color areaRangeColor = engine::Color::white;
    // Whether the creature stops at its wander points.
    bool canStopAtWanderPoint = false;
    // Random stop range at a wander point in seconds (minimum, maximum).
    engine::Vector2 stopDurationAtWanderPoint{1.0f, 10.0f};
    // The stop drawn at the last wander point.
    float waitTime = 0.0f;
    // The current wander point.
    engine::Vector3 wanderToPosition;
    // The wander loop.
    engine::RoutineHandle handleWander;
    // The endless loop.
    engine::RoutineHandle runendless;
    // 3-D distance to the target, updated by each perception step.
    float distanceFromHostileTarget = 0.0f;
    // The perception loop.
    engine::RoutineHandle handleCheckForHostileTarget;
    // The target has died.
    bool enemyKilled = false;
    // Its children are the escape waypoints.
    engine::Ref<engine::Transform> escapeRoute;
    // The escape waypoint the flight starts at.
    int escapeStartWaypointIndex = 0;
    // The target is within the alert range.
    bool isAlert = false;
    // The creature flees along its escape route.
    bool isEscaping = false;
    // The creature chases or attacks its target.
    bool isInAttackMode = false;
    // Whom the creature hunts or flees: "Player", "Animal", also "Enemy" and "Dinosaur" for damage.
    std::string TargetTag;
    // The target.
    engine::Ref<engine::Transform> enemy;
    // Damage of the creature's own attack operation.
    float attackDamage = 10.0f;
    // The attack collider switched by FncEnableHitTrigger.
    engine::Ref<engine::Collider> attackTrigger;
    // What the creature does after killing its target.
    EnmActionsAfterKillingEnemy enmActionAfterKillingEnemy = EnmActionsAfterKillingEnemy::None;
    // Distance at which the creature attacks.
    float attackRange = 2.0f;
    // Distance at which the creature notices its target.
    float detectRange = 10.0f;
    // Distance at which the creature becomes alert.
    float alertRange = 12.0f;
    // An attack has been started and not yet left.
    bool isAttacking = false;
    // The creature's sounds.
    ClsSounds sounds;

    // Damages the creature by `dmg`, playing `sfx`; at 0 health or less it dies.
    void FncApplyDamage(float dmg, engine::AudioClip* sfx);
    // Freezes (true) or releases (false) the creature while a bullet camera carries a shot.
    void FncFreeze(bool isOn);
    // Strikes the creature's target with `dmgVal`, or its whole health under the single-hit rules.
    void FncApplyDamageToTarget(float dmgVal);
    // Strikes the creature's target with attackDamage.
    void ApplyDamageToTarget();
    // Notes that this creature blocks `chr`'s way (once).
    void AddToStoppedAI(AICharacter* chr);
    // Forgets that this creature blocks `chr`'s way.
    void RemoveFromStoppedAI(AICharacter* chr);
    // Slows the creature's clip to a fifth when it hunts the player; the next state change restores it.
    void SlowAnimationIfTargetIsPlayer();
    // Opens or closes the attack collider.
    void FncEnableHitTrigger(bool isOn);

    // Cross-fades to the clip of `state` unless that clip already plays for it, and sets the target speed.
    void ChangeStateTo(EnmStates state);
    // Moves the forward speed toward the target speed by the frame's share of the transition rate.
    void LerpForwardSpeed();
    // Turns toward `point` (also pitching toward points above or below) by at most a frame's turn.
    void RotateTowards(const engine::Vector3& point);
    // Replaces the vertical part of the move by the fall velocity while the controller is airborne.
    void ApplyGrounding();
    // Distance from the creature to `point`, over x and z only when `getPosInXZPlane` is set.
    float GetDistanceFromTarget(const engine::Vector3& point, bool getPosInXZPlane) const;
    // Plays `clip` once on the shared other-effects source, when the creature has its own audio source.
    void PlaySfx(engine::AudioClip* clip) const;
    // Starts a behaviour loop: after `initialDelay` (when above 0) it waits one loop interval, then runs
    // `step`, for as long as the creature's object is alive and active.
    engine::RoutineHandle StartLoop(std::function<void()> step, float initialDelay = 0.0f);
    // Runs `action` once after `delay` seconds of game time (at once when not above 0); with
    // `cancelWithObject` it is dropped when the creature's object is destroyed or deactivated first.
    engine::RoutineHandle StartDelayedAction(float delay, std::function<void()> action,
                                             bool cancelWithObject = true);
    // The clip name of `state` ("Idle", "Run", ...).
    static std::string_view StateName(EnmStates state);
    // The waypoint after `index` on a route of `count` waypoints walked by `method` (or escaped along,
    // when `escaping`), clamped to the route; `forward` is the route direction and turns at a PingPong
    // route's ends.
    static int NextWaypointIndex(int index, int count, EnmPatrolMethods method, bool escaping, bool& forward);

    // False from death on.
    bool IsAlive() const { return isAlive; }
    // Whether the loops may step less often than every frame.
    bool UseSlowUpdate() const { return useSlowUpdate; }
    // Health at start.
    float MaxHealth() const { return maxHealth; }
    // A protected creature: its death fails the level.
    bool FailLevelOnDeath() const { return failLevelOnDeath; }
    void SetFailLevelOnDeath(bool on) { failLevelOnDeath = on; }
    // A counted target.
    bool IncrementAnimalKilledCounter() const { return incrementAnimalKilledCounter; }
    void SetIncrementAnimalKilledCounter(bool on) { incrementAnimalKilledCounter = on; }
    // Moving creatures run (true) or walk (false).
    bool RunTowardsTargetPoint() const { return runTowardsTargetPoint; }
    void SetRunTowardsTargetPoint(bool on) { runTowardsTargetPoint = on; }
    // What the creature does after killing its target.
    EnmActionsAfterKillingEnemy EnmActionAfterKillingEnemy() const { return enmActionAfterKillingEnemy; }
    void SetEnmActionAfterKillingEnemy(EnmActionsAfterKillingEnemy action) {
        enmActionAfterKillingEnemy = action;
    }
    // The three perception ranges.
    float AttackRange() const { return attackRange; }
    void SetAttackRange(float range) { attackRange = range; }
    float DetectRange() const { return detectRange; }
    void SetDetectRange(float range) { detectRange = range; }
    float AlertRange() const { return alertRange; }
    void SetAlertRange(float range) { alertRange = range; }
    // True when a shared wander area is set.
    bool IsAIWanderAreaProvided() const;

    // One perception step, in its fixed order of cases (the perception loop runs it).
    void CheckForHostileTarget();

    // Caches the creature's parts, fills its health and schedules the start of acting.
    void Start() override;

private:
    // The start of acting, 0.1 s after the creature's first frame: its station part, then its
    // behaviour part.
    void StartActing();
    // What the creature does by its station type when it starts acting.
    void StationStart();

    // Movement: one loop step of each moving station and of the flight.
    void PatrolStep();
    void WanderStep();
    void EndlessStep();
    void EscapeStep();
    // The one move-and-turn step toward `point`; it does nothing while another creature blocks the way.
    void MoveAndTurnTowards(const engine::Vector3& point);
    // The path ray: false when another creature stands in the way and this one holds nobody up.
    bool IsPathClear();
    // Follows `route` from waypoint `startIndex`; false (with a warning naming the creature) when the
    // route has no waypoint there.
    bool FollowRoute(const engine::Ref<engine::Transform>& route, int startIndex);
    // Targets waypoint `index` of the route being followed; an index outside it changes nothing.
    void TakeWaypoint(int index);
    // Targets the route's next waypoint.
    void TakeNextWaypoint();
    // What happens once at each patrol waypoint.
    void OnPatrolWaypointReached();
    // A fresh wander point on the ground of the wander area, farther than the arrival distance.
    engine::Vector3 DrawWanderPoint();
    // The start of the next ground ray of the creature's own wander area.
    engine::Vector3 OwnWanderRayShootPoint() const;
    // Pauses or resumes the loop of the creature's station (wander or patrol).
    void PauseStationLoop();
    void ResumeStationLoop();

    // Perception: finds the target and starts watching it.
    void BehaviourStart();
    // True when the watched target has died.
    bool IsTargetDead() const;
    // What follows the target's death; true when the step ends there.
    bool OnTargetKilled();
    void StartAttack();
    void StartEscape();

    // Warnings already given (a bad route, an area without ground), so that each is logged once.
    bool warnedRoute_ = false;
    bool warnedWanderDraw_ = false;
    // The death, in its fixed order; runs once.
    void Die();
};

} // namespace KorvelScripts

// Data files may name the creature's enumeration values.
template <>
struct engine::EnumNames<KorvelScripts::AICharacter::EnmBehaviours> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"None", 0}, {"Passive", 1}, {"Aggressive", 2}};
    }
};

template <>
struct engine::EnumNames<KorvelScripts::AICharacter::EnmStationTypes> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"None", 0}, {"Stationary", 1}, {"Patrol", 2}, {"Wander", 3}, {"Escape", 4}, {"Endless", 5}};
    }
};

template <>
struct engine::EnumNames<KorvelScripts::AICharacter::EnmStates> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"None", 0},   {"Idle", 1}, {"Walk", 2}, {"Run", 3}, {"Attack", 4},
                {"Escape", 5}, {"Rest", 6}, {"Eat", 7},  {"Dead", 8}};
    }
};

template <>
struct engine::EnumNames<KorvelScripts::AICharacter::EnmPatrolMethods> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"None", 0}, {"Once", 1}, {"Loop", 2}, {"PingPong", 3}};
    }
};

template <>
struct engine::EnumNames<KorvelScripts::AICharacter::EnmActionsAfterKillingEnemy> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"None", 0}, {"EatEnemy", 1}, {"ReturnToNormal", 2}};
    }
};

template <>
struct engine::EnumNames<KorvelScripts::AICharacter::EndlessMoveTypes> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"None", 0}, {"Forward", 1}, {"Backward", 2}};
    }
};
