#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// An infinite plane: the points p with Dot(normal, p) + distance == 0; `normal` points to its positive side.
struct Plane {
    Vector3 normal = Vector3::up; // unit normal
    float distance = 0.0f;        // signed distance from the plane to the world origin, along the normal

    // The ground plane through the origin, facing up.
    constexpr Plane() = default;
    // The plane with normal `inNormal` (normalized here) passing through `inPoint`.
    Plane(const Vector3& inNormal, const Vector3& inPoint);
    // The plane with normal `inNormal` (normalized here) and the given distance.
    Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}
    // The plane through three points, facing the side from which a, b, c turn clockwise.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c) { Set3Points(a, b, c); }

    // Sets the plane through three points (normal = Cross(b - a, c - a), normalized).
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c);
    // Sets the normal (normalized here) and a point on the plane.
    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint);
    // The same plane facing the other way.
    Plane flipped() const { return {-normal, -distance}; }

    // Signed distance from the plane to `point`: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    // True when `point` is on the positive side.
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    // True when both points are on the same side.
    bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
    // The point on the plane nearest to `point`.
    Vector3 ClosestPointOnPlane(const Vector3& point) const {
        return point - normal * GetDistanceToPoint(point);
    }
    // Where `ray` crosses the plane: true with `enter` the distance along the ray when it crosses ahead of
    // its origin; false otherwise, with `enter` the (negative) distance behind it, or 0 when parallel.
    bool Raycast(const Ray& ray, float& enter) const;
};

} // namespace engine
