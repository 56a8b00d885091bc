/*
 * Stateless movement helpers: callers keep their own move direction, fall velocity and grounded
 * flag and pass them in. Within a frame Grounded and Steer come before MoveAndFall, which consumes
 * both results. Components are looked up on every call, and a missing controller or animation just
 * skips its part.
 */
#include "ai/EnemyMotion.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace EnemyMotion {

using engine::Vector3;

namespace {
constexpr float kMinDistance = 0.00001f;
constexpr float kGroundRayExtra = 0.1f;
// The sign is already downward, so a positive gravityMult makes the body fall.
constexpr float kGravity = -90.0f;
} // namespace

Vector3 Steer(const Vector3& moveDirection, const Vector3& from, const Vector3& goal, float dt, float slip) {
    const Vector3 toGoal = goal - from;
    const Vector3 direction = toGoal.magnitude() < kMinDistance ? Vector3::zero : toGoal.normalized();
    // With slip 10, a frame of 0.05 s closes half the gap to the new direction. A frame of 0.2 s
    // would give 2, and the clamp makes it land on the direction instead of overshooting.
    return Vector3::Lerp(moveDirection, direction, engine::Mathf::Clamp(dt * slip, 0.0f, 1.0f));
}

bool Grounded(engine::GameObject* self, float distanceToGround) {
    auto* collider = self->GetComponent<engine::Collider>();
    if (collider == nullptr) {
        return false;
    }
    // The ray is a second chance, cast only when the controller is absent or reports no contact.
    // It starts at the collider's centre, so distanceToGround is measured from there and not from
    // the feet.
    if (auto* controller = self->GetComponent<engine::CharacterController>();
        controller && controller->isGrounded()) {
        return true;
    }
    return engine::Physics::Raycast(collider->bounds().center, Vector3::down,
                                    distanceToGround + kGroundRayExtra);
}

void Fade(engine::Transform* animated, std::string_view clip, float fade) {
    if (animated == nullptr) {
        return;
    }
    if (auto* animation = animated->gameObject()->GetComponent<engine::Animation>()) {
        animation->CrossFade(clip, fade);
    }
}

void Queue(engine::Transform* animated, std::string_view clip) {
    if (animated == nullptr) {
        return;
    }
    if (auto* animation = animated->gameObject()->GetComponent<engine::Animation>()) {
        animation->PlayQueued(clip);
    }
}

void TurnToward(engine::Transform* self, const Vector3& goal, float fraction) {
    const Vector3 view = goal - self->position();
    // Standing on the goal leaves no direction to look along, so the rotation is kept.
    if (view.magnitude() < kMinDistance) {
        return;
    }
    self->SetRotation(
        engine::Quaternion::Lerp(self->rotation(), engine::Quaternion::LookRotation(view), fraction));
}

void MoveAndFall(engine::GameObject* self, Vector3 direction, float speed, float dt, float& fallVelocity,
                 bool grounded, float gravityMult) {
    // direction is a copy, so the caller's steering vector keeps its own vertical part.
    direction.y = fallVelocity;
    if (auto* controller = self->GetComponent<engine::CharacterController>()) {
        controller->Move(direction * speed * dt);
    }
    // Gravity gathered here acts from the next call on: with gravityMult 1 and a 0.02 s frame the
    // fall velocity drops by 1.8.
    if (!grounded) {
        fallVelocity += gravityMult * kGravity * dt;
    }
}

} // namespace EnemyMotion
