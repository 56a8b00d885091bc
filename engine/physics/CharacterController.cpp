/*
 * Moves an upright capsule through the physics world by code and answers ray and nearest-point
 * queries against it. Setters clamp their input, and those for size, centre and collision
 * detection also have the world update the collider. Scaled turns the stored size into world
 * dimensions for the shape, the queries and the sweep alike. Move needs an enabled controller: it
 * sweeps, places the transform, stores flags and velocity, then reports hits. SimpleMove adds
 * gravity and goes through Move, so both share the grounded state left by the last call.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ColliderEntry.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/ControllerMotion.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveQueries.h"
#include "engine/physics/ShapeMath.h"
#include "engine/time/Time.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Runs before the setters clamp, because std::max(NaN, 0.0f) returns NaN and would let it through.
float Finite(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

} // namespace

void CharacterController::SetHeight(float height) {
    // A height below twice the radius is stored as given and raised only in Scaled, so SetHeight
    // and SetRadius may be called in either order.
    height_ = std::max(Finite(height, 2.0f), 0.0f);
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    radius_ = std::max(Finite(radius, 0.5f), 1e-4f);
    ShapeChanged();
}

void CharacterController::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void CharacterController::SetSlopeLimit(float degrees) {
    slopeLimit_ = std::clamp(Finite(degrees, 45.0f), 0.0f, 180.0f);
}

void CharacterController::SetStepOffset(float offset) {
    stepOffset_ = std::max(Finite(offset, 0.3f), 0.0f);
}

void CharacterController::SetSkinWidth(float width) {
    skinWidth_ = std::max(Finite(width, 0.08f), 1e-4f);
}

void CharacterController::SetMinMoveDistance(float distance) {
    minMoveDistance_ = std::max(Finite(distance, 0.001f), 0.0f);
}

void CharacterController::SetDetectCollisions(bool detect) {
    if (detect == detectCollisions_) {
        return;
    }
    detectCollisions_ = detect;
    ShapeChanged();
}

// The wider of the x and z scales sets the radius, and the height never drops below two radii, so
// halfSegment is not negative. With radius 0.5, height 2 and scale (2, 1, 1) the radius becomes 1,
// the height stays 2 and halfSegment is 0: a sphere.
CharacterController::Dimensions CharacterController::Scaled(const Vector3& scale) const {
    Vector3 s = detail::AbsScale(scale);
    float radius = std::max(radius_ * std::max(s.x, s.z), 1e-4f);
    float height = std::max(height_ * s.y, 2.0f * radius);
    return {radius, height * 0.5f - radius};
}

detail::ShapeBuild CharacterController::BuildShape(const Vector3& scale) const {
    Dimensions d = Scaled(scale);
    // Bullet's capsule height is the distance between the cap centres, without the caps, hence
    // twice halfSegment.
    return {std::make_unique<btCapsuleShape>(d.radius, 2.0f * d.halfSegment), Vector3::Scale(center_, scale)};
}

bool CharacterController::IntersectRay(const detail::ShapePose& pose, const Vector3& origin,
                                       const Vector3& direction, float maxDistance, float& distance,
                                       Vector3& normal) const {
    Dimensions d = Scaled(pose.scale);
    // Axis 1 is world y. The pose's rotation can be ignored because ShapeRotation keeps the
    // capsule upright.
    return detail::RayCapsule(origin - pose.position, direction, 1, d.halfSegment, d.radius, maxDistance,
                              distance, normal);
}

Vector3 CharacterController::NearestPoint(const detail::ShapePose& pose, const Vector3& point) const {
    Dimensions d = Scaled(pose.scale);
    return pose.position + detail::NearestOnCapsule(point - pose.position, 1, d.halfSegment, d.radius);
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    Engine* engine = Engine::currentOrNull();
    PhysicsWorld* world = engine != nullptr ? engine->Find<PhysicsWorld>() : nullptr;
    if (entry() == nullptr || world == nullptr) {
        Log::Warningf("CharacterController on '{}': Move called while the controller is not active", name());
        return CollisionFlags::None;
    }
    if (moving_) {
        Log::Warningf("CharacterController on '{}': Move called from its own hit callback", name());
        return CollisionFlags::None;
    }
    Transform* t = transform();
    Vector3 start = t->position();
    float dt = Time::deltaTime();
    // The negated comparison also catches NaN. A move rejected here clears the flags, so
    // isGrounded() is false afterwards.
    if (!(motion.magnitude() >= minMoveDistance_) || !std::isfinite(motion.sqrMagnitude())) {
        collisionFlags_ = CollisionFlags::None;
        velocity_ = Vector3::zero;
        return collisionFlags_;
    }
    // Stays set until the hit callbacks are done, so that a Move made from one of them is refused.
    moving_ = true;
    world->BeforeQuery();

    Dimensions d = Scaled(t->lossyScale());
    // Widening the radius alone grows the capsule by the skin on all sides. With the defaults at
    // scale 1, the radius is 0.58 and the half height 0.5 + 0.58 = 1.08, the last value in
    // settings.
    btCapsuleShape swept(d.radius + skinWidth_, 2.0f * d.halfSegment);
    Vector3 offset = t->TransformVector(center_);
    detail::QueryFilter filter;
    filter.hitTriggers = false;
    filter.ignoreRoot = t;
    filter.collisionLayer = gameObject()->layer();
    filter.matrix = &world->collisionMatrix();
    filter.skipPassiveControllers = true;
    // isGrounded() still describes the previous move here; collisionFlags_ must not be overwritten
    // before this point.
    detail::ControllerSettings settings{slopeLimit_, stepOffset_, isGrounded(),
                                        d.halfSegment + d.radius + skinWidth_};
    detail::ControllerMotion motionSolver(world->queries(), filter, swept, settings);

    // Overlaps are resolved before the sweep. Since start was read earlier, velocity_ includes
    // this correction as well as the motion.
    Vector3 center = motionSolver.Recover(start + offset);
    detail::ControllerMoveResult result = motionSolver.Move(center, motion);
    Vector3 end = result.center - offset;
    t->SetPosition(end);
    world->ControllerMoved(*this);
    collisionFlags_ = result.flags;
    velocity_ = dt > 0.0f ? (end - start) / dt : Vector3::zero;

    // Hits are reported once the controller stands at its new place.
    std::vector<Ref<Collider>> hitColliders;
    // References to all colliders are taken before the first callback, since a callback may remove
    // a collider and its entry. One destroyed meanwhile reads as null below and is skipped.
    hitColliders.reserve(result.hits.size());
    for (const detail::ControllerHitRecord& h : result.hits) {
        hitColliders.emplace_back(h.entry->collider);
    }
    // A callback may destroy this controller. The loop then stops, and moving_ is not written.
    Ref<CharacterController> self(this);
    for (std::size_t i = 0; i < result.hits.size() && self; ++i) {
        Collider* other = hitColliders[i].get();
        if (other == nullptr) {
            continue;
        }
        const detail::ControllerHitRecord& h = result.hits[i];
        ControllerColliderHit hit{this, other, h.point, h.normal, h.moveDirection, h.moveLength};
        detail::DeliverControllerHit(*gameObject(), hit);
    }
    if (self) {
        moving_ = false;
    }
    // Returns the local result, as the member may be gone by now.
    return result.flags;
}

bool CharacterController::SimpleMove(const Vector3& speed) {
    float dt = Time::deltaTime();
    Engine* engine = Engine::currentOrNull();
    PhysicsWorld* world = engine != nullptr ? &engine->Get<PhysicsWorld>() : nullptr;
    float gravity = world != nullptr ? world->gravity().y : -9.81f;
    if (isGrounded()) {
        // Landing drops the accumulated speed, but gravity is added again below, so a standing
        // controller still presses down and finds the ground. At 0.02 s and -9.81 the speed is
        // -0.1962 and the step about -0.0039, above the default minimum move.
        fallSpeed_ = 0.0f;
    }
    fallSpeed_ += gravity * dt;
    Move(Vector3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    return isGrounded();
}

} // namespace engine
