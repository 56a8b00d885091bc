#include "engine/physics/ControllerMotion.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderEntry.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

constexpr float kContactOffset = 0.001f; // stop this short of a surface so the next sweep starts clear
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
constexpr float kMinDepth = 1e-3f;

Vector3 Horizontal(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

} // namespace

ControllerMotion::ControllerMotion(const WorldQueries& queries, const QueryFilter& filter,
                                   const btConvexShape& shape, const ControllerSettings& settings)
    : queries_(queries), filter_(filter), shape_(shape), settings_(settings) {}

bool ControllerMotion::Walkable(const Vector3& normal) const {
    return normal.y >= Mathf::Cos(settings_.slopeLimit * Mathf::Deg2Rad) - 1e-4f;
}

Vector3 ControllerMotion::Recover(const Vector3& center) const {
    Vector3 c = center;
    for (int i = 0; i < kRecoverIterations; ++i) {
        Vector3 push;
        bool any = false;
        for (const Penetration& p : queries_.Penetrating(shape_, c, filter_, kMinDepth)) {
            push += p.normal * (p.depth + kContactOffset);
            any = true;
        }
        if (!any) {
            break;
        }
        c += push;
    }
    return c;
}

bool ControllerMotion::SweepMove(Vector3& center, const Vector3& delta, ControllerMoveResult& result,
                                 SweepResult& hit) const {
    float length = delta.magnitude();
    if (length < 1e-7f) {
        return false;
    }
    if (!queries_.Sweep(shape_, center, center + delta, filter_, hit, &candidates_)) {
        center += delta;
        return false;
    }
    Vector3 dir = delta / length;
    center += dir * std::clamp(hit.distance - kContactOffset, 0.0f, length);
    result.hits.push_back({hit.entry, hit.point, hit.normal, dir, length});
    return true;
}

Vector3 ControllerMotion::SurfaceNormal(const SweepResult& hit) const {
    // The contact normal at an edge leans; the face the capsule rests on is found with a short probe
    // straight down just inside the contact.
    Vector3 inward = Horizontal(hit.normal);
    inward = inward.sqrMagnitude() > 1e-8f ? -inward.normalized() : Vector3::zero;
    Vector3 origin = hit.point + Vector3::up * 0.05f + inward * 0.01f;
    float distance = 0.0f;
    Vector3 normal;
    if (hit.entry->collider->IntersectRay(WorldPoseOf(*hit.entry), origin, Vector3::down, 0.1f, distance,
                                          normal)) {
        return normal;
    }
    return hit.normal;
}

bool ControllerMotion::SweepPart(Vector3& center, Vector3& remaining, ControllerMoveResult& result,
                                 SweepResult& hit) const {
    float length = remaining.magnitude();
    if (length < 1e-6f) {
        return false;
    }
    Vector3 before = center;
    if (!SweepMove(center, remaining, result, hit)) {
        return false;
    }
    float moved = (center - before).magnitude();
    remaining *= std::max(0.0f, length - moved) / length;
    return true;
}

void ControllerMotion::Slide(Vector3& center, const Vector3& motion, ControllerMoveResult& result) const {
    Vector3 remaining = motion;
    SweepResult hit;
    for (int i = 0; i < kSlideIterations && SweepPart(center, remaining, result, hit); ++i) {
        result.flags |= CollisionFlags::Sides;
        // Whatever blocks a sideways move is a wall: sliding along it never lifts the capsule, so slopes
        // are climbed only through the step pass and the slope check.
        Vector3 wall = Horizontal(hit.normal);
        if (wall.sqrMagnitude() < 1e-8f) {
            return;
        }
        wall.Normalize();
        remaining -= wall * Vector3::Dot(remaining, wall);
        if (Vector3::Dot(remaining, motion) <= 0.0f) {
            return;
        }
    }
}

void ControllerMotion::SlideDown(Vector3& center, Vector3 remaining, ControllerMoveResult& result) const {
    SweepResult hit;
    for (int i = 0; i < kSlideIterations && SweepPart(center, remaining, result, hit); ++i) {
        if (Walkable(SurfaceNormal(hit))) {
            return;
        }
        remaining -= hit.normal * Vector3::Dot(remaining, hit.normal);
        if (remaining.y >= 0.0f) {
            return; // never slide upwards
        }
    }
}

ControllerMotion::Attempt ControllerMotion::Try(const Vector3& start, const Vector3& motion,
                                                bool allowStep) const {
    Attempt attempt;
    ControllerMoveResult& result = attempt.result;
    Vector3 c = start;
    Vector3 side = Horizontal(motion);
    bool walking = side.sqrMagnitude() > 1e-12f;
    float step = (allowStep && walking && settings_.grounded) ? std::max(0.0f, settings_.stepOffset) : 0.0f;

    // Up: the rising part of the motion, then the step.
    float rise = std::max(motion.y, 0.0f);
    float up = rise + step;
    float stepTaken = 0.0f;
    if (up > 0.0f) {
        Vector3 before = c;
        SweepResult hit;
        if (SweepMove(c, Vector3::up * up, result, hit)) {
            result.flags |= CollisionFlags::Above;
        }
        stepTaken = std::clamp(c.y - before.y - rise, 0.0f, step);
    }

    // Sideways.
    Slide(c, side, result);

    // Down: the falling part of the motion, plus the step taken.
    float down = std::max(-motion.y, 0.0f) + stepTaken;
    if (down > 0.0f) {
        SweepResult hit;
        Vector3 before = c;
        if (SweepMove(c, Vector3::down * down, result, hit)) {
            result.flags |= CollisionFlags::Below;
            bool raised = stepTaken > 0.0f && c.y > start.y + 1e-4f;
            Vector3 surface = SurfaceNormal(hit);
            bool onEdge = Vector3::Dot(surface, hit.normal) < 0.99f;
            float footBefore = start.y - settings_.footOffset;
            if (raised && onEdge && hit.point.y - footBefore > settings_.stepOffset + 0.01f) {
                attempt.badStep = true; // leaning on an edge higher than a step
            } else if (!Walkable(surface)) {
                if (raised) {
                    attempt.badStep = true; // the step lifted the capsule onto a slope
                } else {
                    float moved = before.y - c.y;
                    Vector3 rest = Vector3::down * std::max(0.0f, down - moved);
                    rest -= hit.normal * Vector3::Dot(rest, hit.normal);
                    SlideDown(c, rest, result);
                }
            }
        }
    }
    result.center = c;
    return attempt;
}

ControllerMoveResult ControllerMotion::Move(const Vector3& center, const Vector3& motion) const {
    // The sweeps of a move stay near its start: all but odd ones within twice the motion and the step,
    // and a sweep that would leave that box walks the whole broadphase instead.
    float reach = 2.0f * (motion.magnitude() + std::max(0.0f, settings_.stepOffset)) + 0.01f;
    queries_.GatherCandidates(shape_, center, reach, candidates_);
    Attempt attempt = Try(center, motion, true);
    if (attempt.badStep) {
        attempt = Try(center, motion, false);
    }
    return std::move(attempt.result);
}

} // namespace engine::detail
