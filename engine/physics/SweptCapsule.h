#pragma once

// Internal to the physics service: the space an upright capsule covers while it is swept along a straight
// line, for ruling out quickly what such a sweep cannot come near.

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine::detail {

class SweptCapsule {
public:
    // A capsule upright along y (a sphere when `halfSegment` is 0) moved from `from` to `to`.
    SweptCapsule(const btVector3& from, const btVector3& to, btScalar halfSegment, btScalar radius);

    // True only when the capsule stays further than `clearance` from the box of half extents `half` posed
    // at `pose` (rotation and position, no scale) all along the sweep. False means it may come nearer.
    bool FarFromBox(const btTransform& pose, const btVector3& half, btScalar clearance) const;
    // The same for the triangle `a`, `b`, `c`.
    bool FarFromTriangle(const btVector3& a, const btVector3& b, const btVector3& c,
                         btScalar clearance) const;

private:
    // The swept capsule is its core (the parallelogram its segment sweeps) grown by its radius; a body is
    // far when some axis separates its projection from the core's by more than the radius and the
    // clearance. The axes tried are those of a separating-axis test between the core and the body.
    bool SeparatedOn(const btVector3& axis, btScalar lo, btScalar hi, btScalar clearance) const;

    btVector3 corners_[4]; // of the core
    btVector3 edges_[2];   // the segment's direction and the motion
    btVector3 normal_;     // of the core's plane (zero when the motion runs along the segment)
    btScalar radius_;
};

} // namespace engine::detail
