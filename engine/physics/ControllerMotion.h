#pragma once

// Internal to the physics service: how a character controller's capsule moves through the world. A
// move is made in three passes, like the usual kinematic controllers: up (the upward part of the motion
// plus the step offset when walking on the ground), sideways (sliding along what blocks it, which is
// treated as a wall), and down (the downward part plus the step taken). Landing on ground steeper than
// the slope limit after a step cancels the step and the move is made again without it; ground too steep
// to stand on makes the down pass slide along it.

#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PrunedSweep.h"
#include "engine/physics/WorldQueries.h"

#include <vector>

class btConvexShape;

namespace engine::detail {

struct ColliderEntry;

// One surface the capsule ran into.
struct ControllerHitRecord {
    ColliderEntry* entry = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;
    float moveLength = 0.0f;
};

struct ControllerMoveResult {
    Vector3 center;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<ControllerHitRecord> hits;
};

struct ControllerSettings {
    float slopeLimit = 45.0f; // degrees
    float stepOffset = 0.3f;  // highest ledge stepped onto
    bool grounded = false;    // the previous move ended on the ground (steps need it)
    float footOffset = 1.0f;  // from the capsule's centre down to its lowest point
};

class ControllerMotion {
public:
    // `shape` is the capsule grown by the skin width, swept upright.
    ControllerMotion(const WorldQueries& queries, const QueryFilter& filter, const btConvexShape& shape,
                     const ControllerSettings& settings);

    // Pushes the capsule centred at `center` out of what it overlaps; returns the new centre.
    Vector3 Recover(const Vector3& center) const;
    // Moves the capsule centred at `center` by `motion`.
    ControllerMoveResult Move(const Vector3& center, const Vector3& motion) const;

private:
    struct Attempt {
        ControllerMoveResult result;
        bool badStep = false; // the step lifted the capsule onto a slope or an edge too high
    };
    Attempt Try(const Vector3& center, const Vector3& motion, bool allowStep) const;
    bool SweepMove(Vector3& center, const Vector3& delta, ControllerMoveResult& result,
                   SweepResult& hit) const;
    // Sweeps by `remaining`; on a hit, leaves in `remaining` the part of it not yet made.
    bool SweepPart(Vector3& center, Vector3& remaining, ControllerMoveResult& result, SweepResult& hit) const;
    void Slide(Vector3& center, const Vector3& motion, ControllerMoveResult& result) const;
    void SlideDown(Vector3& center, Vector3 remaining, ControllerMoveResult& result) const;
    Vector3 SurfaceNormal(const SweepResult& hit) const;
    bool Walkable(const Vector3& normal) const;

    const WorldQueries& queries_;
    const QueryFilter& filter_;
    const btConvexShape& shape_;
    ControllerSettings settings_;
    // What the sweeps of the move being made may meet, gathered once by Move for all of them.
    mutable SweepCandidates candidates_;
};

} // namespace engine::detail
