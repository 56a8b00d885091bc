#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vector3 origin;                       // where the ray starts
    Vector3 direction = Vector3::forward; // unit direction (zero when built from a zero vector)

    // A ray from the origin along +Z.
    constexpr Ray() = default;
    // A ray from `origin_` along `direction_`, normalized here.
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(direction_.normalized()) {}

    // The point `distance` units along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
