#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class CharacterController;
class GameObject;
class MeshRenderer;
class Transform;
} // namespace engine

// An older hostile character on a character controller: patrols toward random goals; once the
// player comes near it chases and shoots with ray shots, or, as a sentry, stands and shoots on sight.
class Enemy : public engine::Behaviour {
public:
    float GravityMult = 1.0f;
    // Steering rate: the move direction turns toward its goal by frame time x Slip per frame.
    float Slip = 10.0f;
    // Whose animation component plays the clips; the enemy itself when empty.
    engine::Ref<engine::Transform> Myself;
    // Patrol speed; alerting sets it to the chase speed for good.
    float Speed = 3.0f;
    // A fixed patrol goal; with it no random goals are drawn.
    engine::Ref<engine::Transform> sTargetPosition;
    engine::Vector3 targetPosition;
    // Think counter, in frames.
    int timethink = 0;
    std::string RunPose = "Run";
    std::string IdlePose = "Idle";
    std::string chasePose = "Run";
    std::string aimPose = "aimPose";
    std::string shootPose = "Idle";
    // Alerted; never cleared.
    bool Attack = false;
    // The enemy may move: needed for alerting and for the walk-or-idle choice.
    bool MoveAndShoot = false;
    // Sentry mode; never cleared.
    bool ShootOnSight = false;
    engine::Ref<engine::GameObject> playerTarget;
    engine::Ref<engine::Transform> lookobj;
    float chaseDistance = 0.0f;
    float shootDistance = 0.0f;
    float shootOnSightDist = 0.0f;
    float bulletRange = 0.0f;
    // Seconds between shots.
    float shootTime = 0.0f;
    // Health taken from the player per hit.
    float playerDamage = 0.0f;
    // Origin of the shot ray, which runs along its forward direction.
    engine::Ref<engine::Transform> muzzlePoint;
    engine::Ref<engine::MeshRenderer> muzzleFlash;
    float DistanceToGround = 0.1f;

    // Run state.
    float fallvelocity = 0.0f;
    engine::Vector3 moveDirection;
    // 0 move; 1 idle on patrol, shoot when alerted.
    int state = 0;
    float timer = 0.0f;
    engine::Ref<engine::CharacterController> characterController;
    bool once = false;
    bool once1 = false;
    bool isGrounded = false;

    // The band past the shoot distance in which an alerted enemy keeps its state.
    static constexpr float kShootBand = 2.0f;
    static constexpr float kChaseSpeed = 2.5f;
    static constexpr float kFade = 0.3f;
    static constexpr float kTurnRate = 5.0f;
    static constexpr int kGoalRange = 500;

    void Start() override;
    void Update() override;

private:
    void Alerted(float distance, float dt);
    void Sentry(float dt);
    void Patrol(float dt);
    void ShootingStep(bool& aimed, float dt);
    // Whether the muzzle ray meets the player or its camera.
    bool RaySeesPlayer() const;
    void Face();
    void Fade(const std::string& clip);
    void Move(float speed, float dt);
};
