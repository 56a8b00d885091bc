#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class CharacterController;
class Transform;
} // namespace engine

class WaypointGroup;

// The passive older deer: walks or runs the scene's first waypoint route and idles now and then;
// no player, prey, sounds or attack.
class DeerMovement : public engine::Behaviour {
public:
    float GravityMult = 1.0f;
    float Slip = 10.0f;
    float moveSpeed = 0.0f;
    float runSpeed = 0.0f;
    // A designer or scene switch: the deer runs its route.
    bool running = false;
    engine::Ref<WaypointGroup> waypointGroup;
    engine::Ref<engine::Transform> currWayPoint;
    float minDist = 0.0f;
    std::string RunPose = "Run";
    std::string IdlePose1 = "Idle";
    std::string walkPose = "aimPose";
    int timethink = 0;
    int state = 0;
    float DistanceToGround = 0.1f;

    // Run-time state.
    engine::Vector3 moveDirection;
    float fallvelocity = 0.0f;
    int currWayPointIndex = 0;
    bool isGrounded = false;
    bool once = false;
    engine::Ref<engine::CharacterController> characterController;

    DeerMovement();
    // The spawner's message: the route continues after waypoint `n`.
    void SetCurrWayPointIndex(int n);

    void Start() override;
    void Update() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
};
