#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <vector>

namespace engine {
class AudioSource;
class Camera;
class Transform;
} // namespace engine

namespace KorvelScripts {
class SO_Vfx;
}

class ActionBulletShooter;

// The slow-motion bullet that carries the decisive shot of a level to its target. The shooter makes
// one copy of the bullet template at its muzzle, looking along its view, and hands it the hit; the
// copy flies straight on with its own camera while a table of steps lowers and raises the time scale,
// leaves its camera behind near the target, applies its own damage to the struck hit zone when it
// arrives and, a short scaled delay later, gives the shooter back normal time, its view, its input and
// the HUD, lets the frozen creature go and removes itself and its camera.
class ActionBullet : public engine::Behaviour {
public:
    // One step of a time-scale table.
    struct ClsLifeCycle {
        // A step that is off is skipped entirely.
        bool PlayThisStep = true;
        // Flight progress (distance table, 0 to 1) or elapsed seconds (time table) at which it fires.
        float ChangeAt = 0.0f;
        // The time scale the step's lerp moves toward.
        float TargetTimeScale = 1.0f;
        // Share of the remaining gap closed per second (frame time x this, at most all of it).
        float LerpSpeed = 100.0f;
        // Set when the step fires; a step fires at most once per bullet.
        bool IsReached = false;
    };

    // The step timer and the lerps count unscaled frame time; false: scaled frame time.
    bool UseUnscaledTime = true;
    // Steps are keyed by flight progress (`LifeCycleDistance`); false: by elapsed time.
    bool UseDistanceForSlowmoAction = false;
    // Step table by progress: 0 at the start of the flight, 1 at the target.
    std::vector<ClsLifeCycle> LifeCycleDistance;
    // Step table by elapsed seconds.
    std::vector<ClsLifeCycle> LifeCycleTime;

    // The visible bullet, hidden on arrival.
    engine::Ref<engine::Transform> bulletBody;
    // The part that spins in flight.
    engine::Ref<engine::Transform> rotationTarget;
    // The bullet's sound source, set up on the template (the code neither starts nor stops it).
    engine::Ref<engine::AudioSource> ASBulletSfx;
    // The bullet camera's transform, turned toward the bullet after every frame.
    engine::Ref<engine::Transform> tBulletCamera;
    // The bullet camera, a child of the bullet in the template.
    engine::Ref<engine::Camera> bulletCamera;
    // The hit handed over at spawn: its point and normal (its collider is only good for that frame;
    // `target` keeps the struck object).
    engine::RaycastHit raycastHit;

    // Arrival at the closest approach to the hit point instead of within `minDistanceToHit`.
    bool useMinDistanceReachedMethod = false;
    // Arrival distance from the hit point, in world units (threshold mode).
    float minDistanceToHit = 1.0f;
    // Set on arrival.
    bool isMinDistanceToHitReached = false;
    // Time-scale target and lerp speed from arrival on.
    ClsLifeCycle LifeCycleMinDistanceReached;
    // Distance to the target below which the camera is left behind.
    float minDistanceToUnparentCamera = 5.0f;
    // Time-scale target and lerp speed from the camera's detachment on.
    ClsLifeCycle LifeCycleCameraUnparent;
    // Set when the camera is left behind.
    bool isMinDistanceToUnparentCameraReached = false;
    // Seconds of scaled time from arrival to the end.
    float disableActionCamDelay = 0.3f;
    // Longest flight in real seconds: a bullet still flying then arrives where it is, so that no
    // path, however it misses, keeps the level in slow motion.
    float maxFlightRealTime = 120.0f;
    // Set on arrival; stops the flight.
    bool isHit = false;

    // Effect pools, taken from the global state at the first frame.
    engine::Ref<KorvelScripts::SO_Vfx> soVfx;
    // Damage handed to the struck hit zone (which scales it by its multiplier).
    float damage = 10.0f;
    // Flight speed in world units per second of scaled time.
    float moveSpeed = 10.0f;
    // Euler degrees turned per frame about the spinning part's own axes.
    engine::Vector3 rotationSpeed{0.0f, 0.0f, 10.0f};

    // The transform of the collider the handed-over hit struck.
    engine::Ref<engine::Transform> target;
    // The hit point.
    engine::Vector3 targetPosition;
    // The shooter's muzzle point.
    engine::Ref<engine::Transform> spawnPoint;
    // The closest distance so far (closest-approach mode).
    float minDistanceReached = 1000.0f;
    // This frame's distance from the bullet to the hit point.
    float distanceFromTarget = 0.0f;
    // That distance at the bullet's first frame.
    float startDistanceFromTarget = 0.0f;
    // The step timer of the time table.
    float timeSpent = 0.0f;
    // The weapon that fired this bullet: the end gives back exactly this one, whichever woke last.
    engine::Ref<ActionBulletShooter> shooter;

    // Takes the hit and the muzzle point; called by the shooter on the fresh copy before its first frame.
    void SpawnActionBullet(const engine::RaycastHit& hit, engine::Transform* spawnPoint);
    // Takes a target, its point and the muzzle point, and makes a copy of this bullet at the muzzle.
    void SpawnActionBullet(engine::Transform* target, const engine::Vector3& targetPosition,
                           engine::Transform* spawnPoint);
    // Time scale := `value`, physics step := 0.02 x `value`.
    static void ChangeTimeScale(float value);
    // Starts the lerp of the time scale toward `step` (a routine tied to this bullet's object).
    void LerpTimeScale(const ClsLifeCycle& step);
    // The end: after `delay` seconds of scaled time the shooter and normal time come back and the
    // bullet and its camera are removed.
    void DisableActionCam(float delay);
    // Euclidean distance of two points.
    static float GetDistance(const engine::Vector3& a, const engine::Vector3& b);
    // The table the bullet reads: by progress or by time.
    std::vector<ClsLifeCycle>& bulletLifeCycle();

    // Takes the effect pools, lets the bullet camera be the ear and measures the flight.
    void Start() override;
    // The flight, until arrival.
    void Update() override;
    // Turns the bullet camera toward the bullet.
    void LateUpdate() override;

private:
    // One frame of flight: distance, step table, arrival test or move, camera detachment, spin.
    void Operate();
    // Fires the steps of the table in use whose moment has come.
    void BulletLifeCycle();
    // Leaves the camera behind once the bullet is near enough.
    void UnparentCameraWhenNear();
    // Moves along the bullet's own forward axis by this frame's scaled share of its speed.
    void MoveBullet();
    // Arrival, once: hides the bullet, shows the flesh hit, applies the damage, starts the arrival
    // lerp, schedules the end and ends the duel's turn.
    void BulletReachedTarget();
    // The end itself.
    void RestoreShooter();
    // The weapon to give back.
    ActionBulletShooter* Shooter() const;
    // Frame time for the step timer and the lerps.
    float StepDeltaTime() const;

    // Real time at the first frame, for the flight cap.
    float flightStart_ = 0.0f;
    bool started_ = false;
    // The closest distance seen by the threshold mode, which also arrives once the path moves away.
    float closestSoFar_ = engine::Mathf::Infinity;
};
