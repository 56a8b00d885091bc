#pragma once

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
struct RaycastHit;
} // namespace engine

// The sniper kit's bullet. The live guns keep a bullet template carrying one and read the damage it
// hands on and the effect it places on flesh; in the classic hunts the shot flies a copy of it: a
// physics body under wind that sweeps its path with rays each physics step, hands every new collider
// it hits to that collider's hitter or hit zone, fails the level when it first touches the prey, and
// removes itself after its hits or its lifetime.
class AS_Bullet : public engine::Behaviour {
public:
    // Layers the path rays test.
    engine::LayerMask TargetLayers = engine::Physics::DefaultRaycastLayers;
    // Effect for a hit on something that is neither a hitter nor a hit zone.
    engine::Prefab GroundHitVfx;
    // Effect for a hit on a creature's hit zone; its presence switches the guns' flesh-hit effect on.
    engine::Prefab FleshHitVfx;
    // Scene setting; the bullet's own steps do not read it.
    engine::Prefab ParticleHit;
    // The effect of a processed hit is parented to the collider it hit.
    bool ParticleSticky = false;
    // Steer towards a locked target.
    bool Homing = true;
    // Damage handed on by every hit.
    int Damage = 10;
    // Message sent up the hit collider's hierarchy with the damage.
    std::string DamageMethodName = "ApplyDamage";
    // Message sent up the bullet's own hierarchy on every hit.
    std::string DoHitMethodName = "DoHit";
    // Start speed, units per second.
    float MuzzleVelocity = 790.0f;
    // Seconds after its first frame the bullet is removed.
    float LifeTime = 3.0f;
    // Delay of the removal once the bullet is spent.
    float DestroyDuration = 2.0f;
    // Force applied to a hit rigid body and passed to the older animal health.
    int HitForce = 3000;
    // Most hits processed over the bullet's life.
    int HitCountMax = 10;
    // One processed hit spends the bullet.
    bool DestroyWhenHit = true;
    // Length of the look-ahead ray of each physics step.
    float RunningRaylength = 40.0f;
    // Ray length of a first sweep.
    float FirstRaylength = 20.0f;
    // Length of the target-detection ray.
    float DetectorLength = 2000.0f;
    // Collider tags the bullet passes through.
    std::vector<std::string> IgnoreTag{"Player"};
    // Collider tags that spend the bullet on contact.
    std::vector<std::string> DestroyerTag{"scene"};
    // Wind acceleration, taken from the scene's environment at wake.
    engine::Vector3 WindSpeed;
    // Debug drawing of each path ray, or none.
    engine::Prefab lineRenderer;

    // Run-time state.
    bool hited = false;
    bool destroyed = false;
    engine::Vector3 pointShoot;
    engine::Vector3 initialPosition;
    engine::Vector3 initialVelocity;
    engine::Vector3 initialDirection;
    std::vector<engine::Ref<engine::Collider>> hittedList;
    engine::Ref<engine::GameObject> targetLocked;
    engine::Vector3 targetLockedOffset;
    bool once = false;
    float runningmMagnitude = 0.2f;
    engine::Vector3 latestPosition;
    int hitcount = 0;

    // One candidate hit of a sweep.
    struct casthit {
        int index = 0;
        float distance = 0.0f;
        std::string name;
    };

    AS_Bullet();

    // Flies a copy of `bullet`'s settings from `position` along `rotation`: the shot of the classic hunts.
    static AS_Bullet* Fire(const AS_Bullet& bullet, const engine::Vector3& position,
                           const engine::Quaternion& rotation);

    // Whether a contact with `collider` is processed, with the prey, alert and ignore effects.
    bool tagCheck(engine::Collider* collider);
    // Whether `tag` spends the bullet.
    bool tagDestroyerCheck(const std::string& tag) const;
    // True the first time `collider` is met; it is then recorded.
    bool hitedCheck(engine::Collider* collider);
    // Sweeps the path of the last step (or, for a first sweep, the first stretch) and processes its hits.
    void RayShoot(bool first);
    // Runs the tag check on what lies ahead of the bullet.
    void RunningDetectTarget();
    // The same scan with the long detector ray.
    void FirstDetectTarget();
    // Steps the ballistic path ahead and locks the first hitter it meets.
    void PredictionTrajectory();
    // A short ray between two predicted points; a hitter hit locks the target.
    bool RayPrediction(const engine::Vector3& lastpos, const engine::Vector3& currentpos,
                       const engine::Vector3& initialPos, float delta);
    // Fails the level: the prey was shot.
    void InvokedGameOver();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void ProcessHit(const engine::RaycastHit& hit);
    engine::Ref<engine::Rigidbody> body_;
};
