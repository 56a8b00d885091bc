#pragma once

// Internal to the physics service: small helpers the shape classes share.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderEntry.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

// Component-wise absolute value.
inline Vector3 AbsScale(const Vector3& s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// The largest absolute component.
inline float MaxAbs(const Vector3& s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

// A world point in the frame of `pose`.
inline Vector3 ToLocal(const ShapePose& pose, const Vector3& p) {
    return Quaternion::Inverse(pose.rotation) * (p - pose.position);
}

// A world direction in the frame of `pose`.
inline Vector3 ToLocalDirection(const ShapePose& pose, const Vector3& d) {
    return Quaternion::Inverse(pose.rotation) * d;
}

// A point of the frame of `pose` in the world.
inline Vector3 ToWorld(const ShapePose& pose, const Vector3& p) {
    return pose.rotation * p + pose.position;
}

// The margin Bullet keeps inside a box, which rounds its edges: small (a centimetre), and never more
// than a quarter of its thinnest extent.
inline float PrimitiveMargin(float thinnest) {
    return std::clamp(thinnest * 0.25f, 1e-4f, 0.01f);
}

} // namespace engine::detail
