#include "engine/physics/SweptCapsule.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// Axes shorter than this are left out (two nearly parallel edges give no useful axis).
constexpr btScalar kShortAxis = btScalar(1e-6);

} // namespace

SweptCapsule::SweptCapsule(const btVector3& from, const btVector3& to, btScalar halfSegment, btScalar radius)
    : radius_(radius) {
    btVector3 up(0, halfSegment, 0);
    corners_[0] = from - up;
    corners_[1] = from + up;
    corners_[2] = to + up;
    corners_[3] = to - up;
    edges_[0] = btVector3(0, 1, 0);
    edges_[1] = to - from;
    normal_ = edges_[0].cross(edges_[1]);
}

bool SweptCapsule::SeparatedOn(const btVector3& axis, btScalar lo, btScalar hi, btScalar clearance) const {
    btScalar length2 = axis.length2();
    if (length2 < kShortAxis) {
        return false;
    }
    btScalar coreLo = axis.dot(corners_[0]);
    btScalar coreHi = coreLo;
    for (int i = 1; i < 4; ++i) {
        btScalar d = axis.dot(corners_[i]);
        coreLo = std::min(coreLo, d);
        coreHi = std::max(coreHi, d);
    }
    btScalar gap = std::max(lo - coreHi, coreLo - hi);
    return gap > (radius_ + clearance) * std::sqrt(length2);
}

bool SweptCapsule::FarFromBox(const btTransform& pose, const btVector3& half, btScalar clearance) const {
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3& center = pose.getOrigin();
    btVector3 axes[3] = {basis.getColumn(0), basis.getColumn(1), basis.getColumn(2)};
    auto separated = [&](const btVector3& axis) {
        btScalar mid = axis.dot(center);
        btScalar extent = std::fabs(axis.dot(axes[0])) * half.x() + std::fabs(axis.dot(axes[1])) * half.y() +
                          std::fabs(axis.dot(axes[2])) * half.z();
        return SeparatedOn(axis, mid - extent, mid + extent, clearance);
    };
    if (separated(normal_)) {
        return true;
    }
    for (const btVector3& axis : axes) {
        if (separated(axis) || separated(axis.cross(edges_[0])) || separated(axis.cross(edges_[1]))) {
            return true;
        }
    }
    return false;
}

bool SweptCapsule::FarFromTriangle(const btVector3& a, const btVector3& b, const btVector3& c,
                                   btScalar clearance) const {
    auto separated = [&](const btVector3& axis) {
        btScalar da = axis.dot(a);
        btScalar db = axis.dot(b);
        btScalar dc = axis.dot(c);
        return SeparatedOn(axis, std::min({da, db, dc}), std::max({da, db, dc}), clearance);
    };
    btVector3 sides[3] = {b - a, c - b, a - c};
    if (separated(sides[0].cross(sides[1])) || separated(normal_)) {
        return true;
    }
    for (const btVector3& side : sides) {
        if (separated(side.cross(edges_[0])) || separated(side.cross(edges_[1]))) {
            return true;
        }
    }
    return false;
}

} // namespace engine::detail
