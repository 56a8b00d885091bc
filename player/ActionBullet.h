#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace KorvelScripts {
class SO_Vfx;
}

class Gun;

// The slow-motion bullet that carries the decisive shot of a level to its target. The gun that fired
// makes one copy of the bullet template at its muzzle, looking along its view, and hands it the hit;
// the copy flies straight on in the slowed time with its own camera, applies its own damage to the
// struck hit zone when it arrives and, a short scaled delay later, gives the shooter back normal time,
// its view, its input and the HUD, lets the frozen creature go and removes itself.
class ActionBullet : public engine::Behaviour {
public:
    // The visible bullet, hidden on arrival.
    engine::Ref<engine::Transform> bulletBody;
    // The bullet camera's transform, turned toward the bullet after every frame.
    engine::Ref<engine::Transform> tBulletCamera;
    // The bullet camera, a child of the bullet in the template.
    engine::Ref<engine::Camera> bulletCamera;
    // The hit handed over at spawn: its point and normal (its collider is only good for that frame;
    // `target` keeps the struck object).
    engine::RaycastHit raycastHit;
    // Arrival at the closest approach to the hit point instead of within `minDistanceToHit`.
    bool useMinDistanceReachedMethod = false;
    // Arrival distance from the hit point, in world units.
    float minDistanceToHit = 1.0f;
    // Set on arrival.
    bool isMinDistanceToHitReached = false;
    // Seconds of scaled time from arrival to the end.
    float disableActionCamDelay = 0.3f;
    // Set on arrival; stops the flight.
    bool isHit = false;
    // Effect pools, taken from the global state at the first frame.
    engine::Ref<KorvelScripts::SO_Vfx> soVfx;
    // Damage handed to the struck hit zone (which scales it by its multiplier).
    float damage = 10.0f;
    // Flight speed in world units per second of scaled time.
    float moveSpeed = 10.0f;
    // The transform of the collider the handed-over hit struck.
    engine::Ref<engine::Transform> target;
    // The hit point.
    engine::Vector3 targetPosition;
    // The shooter's muzzle point.
    engine::Ref<engine::Transform> spawnPoint;
    // The closest distance to the hit point so far.
    float minDistanceReached = 1000.0f;
    // This frame's distance from the bullet to the hit point.
    float distanceFromTarget = 0.0f;
    // That distance at the bullet's first frame.
    float startDistanceFromTarget = 0.0f;
    // The gun that fired this bullet: the end gives back exactly this gun, whichever gun woke last.
    engine::Ref<Gun> shooterGun;

    // Takes the hit and the muzzle point; called by the shooter on the fresh copy before its first frame.
    void SpawnActionBullet(const engine::RaycastHit& hit, engine::Transform* spawnPoint);
    // The end: after `delay` seconds of scaled time the shooter and normal time are restored and the
    // bullet and its camera are removed.
    void DisableActionCam(float delay);

    // Takes the effect pools, lets the bullet camera be the ear and measures the flight.
    void Start() override;
    // The flight, until arrival.
    void Update() override;
    // Turns the bullet camera toward the bullet.
    void LateUpdate() override;

private:
    // One frame of flight: distance, arrival test, move.
    void Operate();
    // Moves along the bullet's own forward axis by this frame's scaled share of its speed.
    void MoveBullet();
    // Arrival, once: hides the bullet, shows the flesh hit, applies the damage, ends the duel's turn and
    // schedules the end.
    void BulletReachedTarget();
    // The end itself.
    void RestoreShooter();
    // The gun to give back: the one that fired, or the live gun when none was recorded.
    Gun* Shooter() const;

    // The closest distance seen by the threshold mode, which also arrives once the path moves away.
    float closestSoFar_ = engine::Mathf::Infinity;
};
