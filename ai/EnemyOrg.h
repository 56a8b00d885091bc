#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class CharacterController;
class GameObject;
class Transform;
} // namespace engine

// The earlier, simpler enemy: patrols and chases the player but never shoots.
class EnemyOrg : public engine::Behaviour {
public:
    float GravityMult = 1.0f;
    float Slip = 10.0f;
    engine::Ref<engine::Transform> Myself;
    float Speed = 0.0f;
    engine::Vector3 targetPosition;
    int timethink = 0;
    std::string RunPose = "Run";
    std::string IdlePose = "Idle";
    std::string chasePose = "Run";
    std::string shootPose = "Idle";
    bool Attack = false;
    // Set in the scene; not looked up.
    engine::Ref<engine::GameObject> playerTarget;
    float chaseDistance = 0.0f;
    float shootDistance = 0.0f;
    float DistanceToGround = 0.1f;

    float fallvelocity = 0.0f;
    engine::Vector3 moveDirection;
    // 0 walk, 1 idle, 2 chase, 3 stand in the shoot clip.
    int state = 0;
    engine::Ref<engine::CharacterController> characterController;
    bool isGrounded = false;

    static constexpr float kChaseSpeed = 2.5f;
    static constexpr float kPatrolSpeed = 2.0f;
    static constexpr float kFade = 0.3f;
    static constexpr float kTurnRate = 5.0f;
    static constexpr int kGoalRange = 200;

    void Start() override;
    void Update() override;
};
