#pragma once

// Internal to the physics service: a convex sweep through the Bullet world that gives exactly what
// btCollisionWorld::convexSweepTest gives (the same objects, children and triangles tested in the same
// order, so the same hits and the same ties), but skips the compound children (boxes) and height-field
// triangles that a swept upright capsule stays well clear of, before Bullet's costly time-of-impact
// search runs on them. In a crowd most of a creature's hit-zone boxes near the sweep are such.

#include <btBulletCollisionCommon.h>

namespace engine::detail {

// Sweeps `shape` from `from` to `to` (both unrotated) and reports to `callback` as convexSweepTest with
// no allowed penetration does. Shapes other than upright capsules and spheres are swept with no skipping.
void PrunedSweep(const btCollisionWorld& world, const btConvexShape& shape, const btTransform& from,
                 const btTransform& to, btCollisionWorld::ConvexResultCallback& callback);

} // namespace engine::detail
