/*
 * Answers point, overlap, ray and nearest-point queries on an axis-aligned box, working from the
 * corners that min() and max() derive. Touching the surface counts as contact.
 */
#include "engine/math/Bounds.h"

#include <utility>

namespace engine {

bool Bounds::Contains(const Vector3& point) const {
    Vector3 lo = min();
    Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    Vector3 lo = min(), hi = max();
    Vector3 otherLo = other.min(), otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slabs: intersect the ray's parameter range with the range inside each pair of faces.
    distance = 0.0f;
    Vector3 lo = min(), hi = max();
    // Starting at 0 ignores whatever lies behind the origin; a box wholly behind drives exit below
    // 0 and misses.
    float enter = 0.0f;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        float origin = ray.origin[axis];
        float direction = ray.direction[axis];
        if (Mathf::Abs(direction) < 1e-12f) {
            if (origin < lo[axis] || origin > hi[axis]) {
                return false; // parallel to this slab and outside it
            }
            continue;
        }
        float t0 = (lo[axis] - origin) / direction;
        float t1 = (hi[axis] - origin) / direction;
        // A negative direction meets the high face first.
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = Mathf::Max(enter, t0);
        exit = Mathf::Min(exit, t1);
        // Ranges 2 to 4 on x and 3 to 5 on y leave 3 to 4, so the ray enters at 3. Had y been 5 to
        // 6, enter would pass exit and the ray would miss.
        if (enter > exit) {
            return false;
        }
    }
    distance = enter;
    return true;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y),
            Mathf::Clamp(point.z, lo.z, hi.z)};
}

} // namespace engine
