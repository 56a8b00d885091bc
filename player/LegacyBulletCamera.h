#pragma once

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <functional>

namespace engine {
class AudioSource;
class Rigidbody;
class Transform;
} // namespace engine

namespace KorvelScripts {
class SO_Vfx;
}

class ActionBulletShooter;

// The older slow-motion bullet, shared by `bulletRotation` and its backup copy: it flies straight at
// a fixed speed in whatever time scale the shooter left, finds the creature with a short forward ray,
// applies its damage, leaves its camera behind near the target and, a moment later, restores normal
// time and the shooter.
class LegacyBulletCamera : public engine::Behaviour {
public:
    // Shotgun variant: nearer camera release and shorter end delay.
    bool Shootgun = false;
    // The forward ray is still active.
    bool HitOnce = true;
    // A creature has been hit.
    bool EnemyHit = false;
    // The bullet's body, taken at creation.
    engine::Ref<engine::Rigidbody> rigid;
    // Flight sound, switched off on a hit or when the camera is released.
    engine::Ref<engine::AudioSource> BulletSound;
    // The spinning bullet model: the first child, taken at creation.
    engine::Ref<engine::GameObject> bullet;
    // Optional further spinning parts.
    engine::Ref<engine::GameObject> Bullet2ForRifle;
    engine::Ref<engine::GameObject> Bullet3ForRifle;
    // Degrees of roll per frame.
    float bulletRotationSpeed = 15.0f;
    // The camera, taken from the bullet when it is released.
    engine::Ref<engine::GameObject> Cam;
    // Parts left in the world at the first frame; the released camera watches the first.
    engine::Ref<engine::Transform> bulletpart1;
    engine::Ref<engine::Transform> bulletpart2;
    // Damage handed to the struck hit zone.
    int Damage = 100;
    // When set, the hit shows the flesh-hit effect and applies the damage.
    engine::Prefab blood;
    // The forward ray's last hit.
    engine::RaycastHit hit;
    // The creature the camera release measures against.
    engine::Ref<engine::Transform> Target;
    // First-frame releases of `bulletpart1` and `bulletpart2` still to do.
    bool one = true;
    bool two = true;
    // The camera is still a child of the bullet.
    bool UnChildBulletCamera = true;
    // Layers of the forward ray.
    engine::LayerMask bulletRayCast;
    // The flesh effect has been shown.
    bool isBloodInstantiated = false;
    // Effect pools.
    engine::Ref<KorvelScripts::SO_Vfx> soVfx;
    // Longest flight in real seconds: a bullet that has met nothing by then ends at once.
    float maxFlightRealTime = 120.0f;
    // The weapon that fired this bullet, given back at the end.
    engine::Ref<ActionBulletShooter> shooter;

    // Takes the weapon that fired (the shooter, or the machine-gun rig, chosen at creation otherwise).
    void SetShooter(ActionBulletShooter* fired);
    // Starts the end: after `delay` seconds of scaled time the shooter and normal time come back.
    void DisableActionCam(float delay);
    // Starts the end at once (for designer bindings).
    void RockeDisableActionCam();

    // Creation: takes the body, the bullet model, the pools and the ear.
    void Awake() override;
    // The flight.
    void Update() override;

protected:
    // The class-wide target the shooter chose for this class.
    virtual engine::Ref<engine::Transform>& ClassSniperTarget() = 0;
    // Makes this bullet the class's most recent one.
    virtual void RegisterInstance() = 0;
    // Runs one of the bullet's steps: inside a catch-all that logs in debug builds, or bare.
    virtual void Step(const char* name, const std::function<void()>& body);
    // Creation steps beyond the shared ones.
    virtual void CreateMore() {}
    // The per-frame move; the backup copy moves by physics instead.
    virtual void Fly();
    // Called right after the damage was applied.
    virtual void AfterDamage() {}

private:
    // One frame of flight after the move.
    void FrameStep();
    // Steps 1 and 2 of the end.
    void EndNow(const engine::Ref<ActionBulletShooter>& fired);

    float flightStart_ = 0.0f;
    bool capped_ = false;
};
