/*
 * Solves ray hits and nearest points for boxes, spheres and capsules with closed formulas in the
 * shape's own frame. The ray functions write distance and normal only when they return true, and
 * rely on a unit direction for distances to be true lengths. The capsule is built from the other
 * parts: its caps use the sphere ray test, and its nearest point is a sphere's around the closest
 * point of its axis segment.
 */
#include "engine/physics/PrimitiveQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {
namespace {

Vector3 AxisVector(int axis) {
    Vector3 v;
    v[axis] = 1.0f;
    return v;
}

} // namespace

// Intersects the ray with the three pairs of parallel faces and keeps the latest entry and
// earliest exit. From (-3, 0, 0) along +x with half extents 1, the x faces give 2 and 4, so the
// hit is at 2 with normal (-1, 0, 0).
bool RayBox(const Vector3& origin, const Vector3& direction, const Vector3& half, float maxDistance,
            float& distance, Vector3& normal) {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float o = origin[i];
        float d = direction[i];
        float h = half[i];
        // Parallel to these faces: dividing would blow up, and the ray either stays between them
        // all the way or misses.
        if (std::fabs(d) < 1e-12f) {
            if (o < -h || o > h) {
                return false;
            }
            continue;
        }
        float t0 = (-h - o) / d;
        float t1 = (h - o) / d;
        float sign = -1.0f; // entering through the -h face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        // The face entered last is the one hit. On an exact tie the lower axis keeps the normal.
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
            enterSign = sign;
        }
        exit = std::min(exit, t1);
        if (enter > exit) {
            return false;
        }
    }
    // A box behind the ray also ends up here, since its entry distance is negative.
    if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) {
        return false; // starts inside (or the box is degenerate), or too far
    }
    distance = enter;
    normal = Vector3::zero;
    normal[enterAxis] = enterSign;
    return true;
}

bool RaySphere(const Vector3& origin, const Vector3& direction, float radius, float maxDistance,
               float& distance, Vector3& normal) {
    float b = Vector3::Dot(origin, direction);
    float c = origin.sqrMagnitude() - radius * radius;
    if (c < 0.0f) {
        return false; // starts inside
    }
    if (b > 0.0f) {
        return false; // outside and pointing away
    }
    // The quadratic's leading term is 1 for a unit direction. From (0, 0, -5) along +z with radius
    // 1, b is -5, c is 24 and disc is 1, giving t = 5 - 1 = 4.
    float disc = b * b - c;
    if (disc < 0.0f) {
        return false;
    }
    float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxDistance) {
        return false;
    }
    distance = t;
    Vector3 p = origin + direction * t;
    // A sphere of radius 0 has no surface direction to divide out, so the normal faces back along
    // the ray.
    normal = radius > 0.0f ? p / radius : -direction;
    return true;
}

bool RayCapsule(const Vector3& origin, const Vector3& direction, int axis, float halfSegment, float radius,
                float maxDistance, float& distance, Vector3& normal) {
    Vector3 along = AxisVector(axis);
    float oa = origin[axis];
    Vector3 onSegment = along * std::clamp(oa, -halfSegment, halfSegment);
    if ((origin - onSegment).sqrMagnitude() < radius * radius) {
        return false; // starts inside
    }
    bool found = false;
    float best = maxDistance;
    Vector3 bestNormal;

    // The side of the cylinder between the cap centres.
    Vector3 oPerp = origin - along * oa;
    // Dropping the part along the axis turns the side into a circle test. What is left of the
    // direction is not unit length, hence the division by `a` below.
    Vector3 dPerp = direction - along * direction[axis];
    float a = dPerp.sqrMagnitude();
    // A ray parallel to the axis cannot cross the side, so it is left to the caps.
    if (a > 1e-12f) {
        float b = Vector3::Dot(oPerp, dPerp);
        float c = oPerp.sqrMagnitude() - radius * radius;
        float disc = b * b - a * c;
        if (disc >= 0.0f) {
            float t = (-b - std::sqrt(disc)) / a;
            t = std::max(t, 0.0f);
            float y = oa + direction[axis] * t;
            // A crossing beyond the cap centres lies on the endless cylinder, not on the capsule.
            if (y >= -halfSegment && y <= halfSegment && t <= best) {
                best = t;
                bestNormal = (oPerp + dPerp * t) / radius;
                found = true;
            }
        }
    }
    // The two caps.
    for (float side : {-1.0f, 1.0f}) {
        Vector3 capCentre = along * (side * halfSegment);
        float t = 0.0f;
        Vector3 n;
        // Passing `best` as the limit lets a cap replace the hit found so far only when it is no
        // further away.
        if (RaySphere(origin - capCentre, direction, radius, best, t, n) && t <= best) {
            best = t;
            bestNormal = n;
            found = true;
        }
    }
    if (!found) {
        return false;
    }
    distance = best;
    normal = bestNormal;
    return true;
}

Vector3 NearestOnBox(const Vector3& point, const Vector3& half) {
    return {std::clamp(point.x, -half.x, half.x), std::clamp(point.y, -half.y, half.y),
            std::clamp(point.z, -half.z, half.z)};
}

Vector3 NearestOnSphere(const Vector3& point, float radius) {
    float length = point.magnitude();
    // Also catches a point at the centre, so the division below never sees a length of 0.
    if (length <= radius) {
        return point;
    }
    return point * (radius / length);
}

// Clamping along the axis picks the sphere centre closest to the point; the rest is the sphere
// case around it.
Vector3 NearestOnCapsule(const Vector3& point, int axis, float halfSegment, float radius) {
    Vector3 along = AxisVector(axis);
    Vector3 onSegment = along * std::clamp(point[axis], -halfSegment, halfSegment);
    return onSegment + NearestOnSphere(point - onSegment, radius);
}

} // namespace engine::detail
