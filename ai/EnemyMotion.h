#pragma once

#include "engine/math/Vector3.h"

#include <string_view>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// Movement pieces the older enemies share: the steering rule, the ground check, the clip fade and
// the turn toward a goal.
namespace EnemyMotion {

// The move direction turned toward `goal` by the fraction dt x slip (at most 1).
engine::Vector3 Steer(const engine::Vector3& moveDirection, const engine::Vector3& from,
                      const engine::Vector3& goal, float dt, float slip);
// On the controller's ground, or a ray down from the collider's centre meets something within
// distanceToGround + 0.1; false without a collider.
bool Grounded(engine::GameObject* self, float distanceToGround);
// Cross-fades `clip` on the animation component of `animated`, when there is one.
void Fade(engine::Transform* animated, std::string_view clip, float fade);
// Queues `clip` on the animation component of `animated`, when there is one.
void Queue(engine::Transform* animated, std::string_view clip);
// Turns `self` toward `goal` by linear interpolation of the rotation.
void TurnToward(engine::Transform* self, const engine::Vector3& goal, float fraction);
// Moves on the controller by direction x speed x dt, with the fall velocity as the vertical part,
// and adds gravity afterwards while not grounded.
void MoveAndFall(engine::GameObject* self, engine::Vector3 direction, float speed, float dt,
                 float& fallVelocity, bool grounded, float gravityMult);

} // namespace EnemyMotion
