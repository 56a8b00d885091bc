#pragma once

// Internal to the physics service: a convex sweep through the Bullet world that gives exactly what
// btCollisionWorld::convexSweepTest gives (the same objects, children and triangles tested in the same
// order, so the same hits and the same ties), but skips the compound children (boxes) and height-field
// triangles that a swept upright capsule stays well clear of, before Bullet's costly time-of-impact
// search runs on them. In a crowd most of a creature's hit-zone boxes near the sweep are such.

#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine::detail {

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
