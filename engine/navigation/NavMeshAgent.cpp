/*
 * Steers an agent in a straight line over the ground plane, one Advance at a time, while it is
 * registered with NavMeshSystem. SetDestination only records the goal; Advance picks a speed,
 * limits the step, probes for ground height, then writes velocity_, nextPosition_ and, if allowed,
 * the transform. Speed has no field of its own: Advance reads it back from the flat part of
 * velocity_, so clearing that restarts the agent from rest.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kProbeHeight = 1.0f; // the ground ray starts this far above the agent's feet
constexpr float kProbeDepth = 50.0f; // and looks this far below them
constexpr float kArrived = 1e-3f;    // closer than this to the stopping point counts as there

// NaN and infinity give the fallback and negatives give 0: a speed of -2 becomes 0, a NaN speed
// 3.5.
float NonNegative(float value, float fallback) {
    return std::isfinite(value) ? std::max(value, 0.0f) : fallback;
}

Vector3 Flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

} // namespace

NavMeshAgent::NavMeshAgent() = default;

NavMeshAgent::~NavMeshAgent() {
    // Still set only if OnDisable has not run since the last OnEnable; the engine may be gone by
    // now, so its absence is allowed for.
    if (registered_) {
        if (Engine* engine = Engine::currentOrNull()) {
            if (NavMeshSystem* system = engine->Find<NavMeshSystem>()) {
                system->Remove(*this);
            }
        }
    }
}

void NavMeshAgent::OnEnable() {
    nextPosition_ = transform()->position();
    Engine::current().Get<NavMeshSystem>().Add(*this);
    registered_ = true;
}

void NavMeshAgent::OnDisable() {
    if (NavMeshSystem* system = Engine::current().Find<NavMeshSystem>()) {
        system->Remove(*this);
    }
    registered_ = false;
    velocity_ = Vector3::zero;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    destination_ = target;
    hasPath_ = true;
    Vector3 from = updatePosition_ ? transform()->position() : nextPosition_;
    remainingDistance_ = Flat(target - from).magnitude();
    return true;
}

void NavMeshAgent::SetSpeed(float speed) {
    speed_ = NonNegative(speed, 3.5f);
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
    angularSpeed_ = NonNegative(degreesPerSecond, 120.0f);
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    acceleration_ = NonNegative(acceleration, 8.0f);
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    stoppingDistance_ = NonNegative(distance, 0.0f);
}

void NavMeshAgent::SetBaseOffset(float offset) {
    baseOffset_ = std::isfinite(offset) ? offset : 0.0f;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    isStopped_ = stopped;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    nextPosition_ = position;
    // Both positions must change: with updatePosition_ on, Advance starts from the transform and
    // would undo a change to nextPosition_ alone.
    transform()->SetPosition(position);
    velocity_ = Vector3::zero;
    ResetPath();
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    remainingDistance_ = 0.0f;
}

void NavMeshAgent::SetUpdatePosition(bool update) {
    if (update && !updatePosition_) {
        nextPosition_ = transform()->position();
    }
    updatePosition_ = update;
}

void NavMeshAgent::SetUpdateRotation(bool update) {
    updateRotation_ = update;
}

float NavMeshAgent::GroundHeight(const Vector3& position, float fallback) const {
    // With y = 2 and a base offset of 0.5 the feet are at 1.5, so the ray runs from 2.5 down to
    // -48.5. Starting above the feet lets it find ground that rises by less than 1.
    Vector3 origin(position.x, position.y - baseOffset_ + kProbeHeight, position.z);
    for (const RaycastHit& hit : Physics::RaycastAll(origin, Vector3::down, kProbeHeight + kProbeDepth,
                                                     Physics::AllLayers, QueryTriggerInteraction::Ignore)) {
        if (!hit.collider->transform()->IsChildOf(transform())) {
            return hit.point.y + baseOffset_;
        }
    }
    return fallback;
}

void NavMeshAgent::Advance(float dt) {
    // Negated so that NaN is refused too; the division by dt below needs a positive value.
    if (!(dt > 0.0f)) {
        return;
    }
    Transform* t = transform();
    if (updatePosition_) {
        nextPosition_ = t->position(); // a position set by code is where the agent goes on from
    }
    Vector3 position = nextPosition_;
    Vector3 heading;
    float speed = Flat(velocity_).magnitude();
    float travel = 0.0f;
    if (hasPath_) {
        Vector3 toTarget = Flat(destination_ - position);
        remainingDistance_ = toTarget.magnitude();
        float toStop = remainingDistance_ - stoppingDistance_;
        if (isStopped_ || toStop <= kArrived) {
            speed = isStopped_ ? Mathf::MoveTowards(speed, 0.0f, acceleration_ * dt) : 0.0f;
        } else {
            // Brake in time to stop at the stopping point, never faster than the top speed.
            float brakeSpeed = std::sqrt(2.0f * acceleration_ * toStop);
            // With acceleration 8 and 0.25 units left, brakeSpeed is sqrt(4) = 2, which wins over
            // a top speed of 3.5.
            float desired = std::min(speed_, brakeSpeed);
            speed = Mathf::MoveTowards(speed, desired, acceleration_ * dt);
            // Cuts the speed to the desired one at once if the limited change left it higher, but
            // not below one frame's acceleration (8 * 0.02 = 0.16), so the last stretch does not
            // slow to a crawl.
            speed = std::min(speed, std::max(desired, acceleration_ * dt));
        }
        if (remainingDistance_ > 1e-6f) {
            heading = toTarget / remainingDistance_;
        }
        travel = speed * dt;
        if (!isStopped_) {
            // Keeps a long frame from carrying the agent past the stopping point; toStop is
            // negative when it is already inside.
            travel = std::min(travel, std::max(toStop, 0.0f));
        }
    } else {
        speed = 0.0f;
    }

    Vector3 next = position + heading * travel;
    if (travel > 0.0f) {
        next.y = GroundHeight(next, position.y);
    }
    velocity_ = (next - position) / dt;
    nextPosition_ = next;
    if (hasPath_) {
        remainingDistance_ = Flat(destination_ - next).magnitude();
    }
    if (updatePosition_ && travel > 0.0f) {
        t->SetPosition(next);
    }
    // Below 0.001 units per second there is no clear direction to face, so the rotation stays.
    if (updateRotation_ && Flat(velocity_).sqrMagnitude() > 1e-6f) {
        Quaternion goal = Quaternion::LookRotation(Flat(velocity_).normalized());
        t->SetRotation(Quaternion::RotateTowards(t->rotation(), goal, angularSpeed_ * dt));
    }
}

} // namespace engine
