#pragma once

// Internal to the physics service: a convex sweep through the Bullet world that gives exactly what
// btCollisionWorld::convexSweepTest gives (every object, compound child and height-field triangle that
// could be hit is tested as Bullet tests it and in Bullet's order, so the hits and their ties are the
// same), but first skips the objects, boxes and triangles that a swept upright capsule stays well clear
// of (or reaches only after the closest hit so far), before Bullet's costly time-of-impact search runs
// on them. In a crowd most of the creatures' hit-zone boxes near a sweep are such.

#include "engine/physics/SweptCapsule.h"

#include <btBulletCollisionCommon.h>

#include <optional>
#include <vector>

namespace engine::detail {

// Bullet's time of impact reports a hit only once two shapes come within a millimetre: what a swept
// capsule stays further than this from (fifty times that, far more than the rounding of the tests) is
// never hit, and Bullet's contact points with it lie further apart than this.
constexpr btScalar kPruneClearance = btScalar(0.05);

// The half extents of the box Bullet works with for `box`: its own with the margin, taken so that an odd
// box with a margin larger than itself is still covered.
btVector3 BoxHalfExtentsWithMargin(const btBoxShape& box);

// Sets `ray` up as Bullet's broadphase ray walks want it: along `direction` (unit) up to `lambdaMax`.
void SetUpBroadphaseRay(btBroadphaseRayCallback& ray, const btVector3& direction, btScalar lambdaMax);

// `shape` swept from `from` to `to` when it is an upright capsule or a sphere and neither end is turned.
std::optional<SweptCapsule> CapsuleSwept(const btConvexShape& shape, const btTransform& from,
                                         const btTransform& to);
// Whether `shape` posed at `pose` is a box that `capsule` stays further than `clearance` from up to the
// fraction `until` of its sweep.
bool BoxFarFrom(const SweptCapsule& capsule, const btCollisionShape* shape, const btTransform& pose,
                btScalar clearance, btScalar until = 1);
// The same for a capsule or a sphere.
bool RoundFarFrom(const SweptCapsule& capsule, const btCollisionShape* shape, const btTransform& pose,
                  btScalar clearance, btScalar until = 1);

// The broadphase leaves whose bounds meet a box, in the order Bullet's broadphase walks visit them, so
// that several sweeps within the box walk the broadphase once.
struct SweepCandidates {
    btVector3 lo{0, 0, 0}; // the box that sweeps must keep their bounds within to use the leaves
    btVector3 hi{0, 0, 0};
    std::vector<const btDbvtNode*> leaves;
    bool valid = false;
};

// Gathers the leaves for sweeps of `shape` (unrotated) whose centres stay within `reach` of `center`.
void GatherSweepCandidates(const btCollisionWorld& world, const btConvexShape& shape, const btVector3& center,
                           btScalar reach, SweepCandidates& out);

// Sweeps `shape` from `from` to `to` (both unrotated) and reports to `callback` as convexSweepTest with
// no allowed penetration does. Shapes other than upright capsules and spheres are swept with no skipping.
// With `candidates` gathered for a box the sweep stays in, the broadphase is not walked again.
void PrunedSweep(const btCollisionWorld& world, const btConvexShape& shape, const btTransform& from,
                 const btTransform& to, btCollisionWorld::ConvexResultCallback& callback,
                 const SweepCandidates* candidates = nullptr);

} // namespace engine::detail
