#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box given by its center and its extents (half its size).
struct Bounds {
    Vector3 center;  // middle of the box
    Vector3 extents; // half the size along each axis

    // An empty box at the origin.
    constexpr Bounds() = default;
    // A box from its center and its full size.
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    // Full size along each axis; setting it keeps the center.
    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr void SetSize(const Vector3& s) { extents = s * 0.5f; }
    // The corners with the smallest and largest coordinates.
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    // Sets the box from its two corners.
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // True when `point` is inside or on the surface.
    bool Contains(const Vector3& point) const;
    // Grows the box to include `point`.
    void Encapsulate(const Vector3& point) {
        SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
    }
    // Grows the box to include `other`.
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.min());
        Encapsulate(other.max());
    }
    // Grows the size by `amount` along every axis (half on each side).
    constexpr void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    // Grows the size by `amount` per axis.
    constexpr void Expand(const Vector3& amount) { extents += amount * 0.5f; }
    // True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    // True when `ray` hits the box; `distance` is then the distance along the ray to the entry point, 0 when
    // the ray starts inside (and 0 on a miss).
    bool IntersectRay(const Ray& ray, float& distance) const;
    // True when `ray` hits the box.
    bool IntersectRay(const Ray& ray) const {
        float ignored = 0.0f;
        return IntersectRay(ray, ignored);
    }
    // The point of the box (inside or on its surface) nearest to `point`.
    Vector3 ClosestPoint(const Vector3& point) const;
    // Squared distance from `point` to the box; 0 inside.
    float SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

    // Equality of center and extents (approximate, as Vector3 ==).
    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
    bool operator!=(const Bounds& o) const { return !(*this == o); }
};

} // namespace engine
