#pragma once

// Internal to the physics service: the space an upright capsule covers while it is swept along a straight
// line, for ruling out quickly what such a sweep cannot come near.

#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <initializer_list>

namespace engine::detail {

class SweptCapsule {
public:
    // A capsule upright along y (a sphere when `halfSegment` is 0) moved from `from` to `to`.
    SweptCapsule(const btVector3& from, const btVector3& to, btScalar halfSegment, btScalar radius);

    // True only when the capsule stays further than `clearance` from the box of half extents `half` posed
    // at `pose` (rotation and position, no scale) over the part of the sweep from its start to the fraction
    // `until` (1 for all of it). False means it may come nearer.
    bool FarFromBox(const btTransform& pose, const btVector3& half, btScalar clearance,
                    btScalar until = 1) const;
    // The same for the triangle `a`, `b`, `c`.
    bool FarFromTriangle(const btVector3& a, const btVector3& b, const btVector3& c, btScalar clearance,
                         btScalar until = 1) const;
    // The same for the ball of `radius` about `center` (false, as may be, for slanted sweeps).
    bool FarFromBall(const btVector3& center, btScalar radius, btScalar clearance, btScalar until = 1) const;
    // The same for the segment from `a` to `b` (a capsule when `clearance` takes in its radius).
    bool FarFromSegment(const btVector3& a, const btVector3& b, btScalar clearance, btScalar until = 1) const;
    // The same for the axis-aligned box from `lo` to `hi`.
    bool FarFromBounds(const btVector3& lo, const btVector3& hi, btScalar clearance,
                       btScalar until = 1) const;

private:
    class Piece;
    // Narrows [first, last], the part of the sweep in which the capsule may come within `clearance` of a
    // body whose projection on `axis` is [lo, hi]; false once nothing is left.
    bool Narrow(const btVector3& axis, btScalar lo, btScalar hi, btScalar clearance, btScalar& first,
                btScalar& last) const;
    // What the bodies share: `momentAxes` separate the segment from the body at any one moment if anything
    // does, `edges` are the body's edge directions, `inside` a point of it, `nearest` its point nearest to
    // another and `extent` its projection on an axis.
    template <class NearestOnBody, class Extent>
    bool FarFromBody(std::initializer_list<btVector3> momentAxes, std::initializer_list<btVector3> edges,
                     const btVector3& inside, NearestOnBody nearest, Extent extent, btScalar clearance,
                     btScalar until) const;

    btVector3 from_;
    btVector3 motion_;
    btScalar halfSegment_;
    btScalar radius_;
};

} // namespace engine::detail
