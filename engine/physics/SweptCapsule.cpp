#include "engine/physics/SweptCapsule.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine::detail {
namespace {

// Axes shorter than this are left out (two nearly parallel edges give no useful axis).
constexpr btScalar kShortAxis = btScalar(1e-6);
// Rounds of projecting back and forth between two bodies; the axis found is checked exactly, so fewer
// rounds only rule out less.
constexpr int kNearestRounds = 4;
const btVector3 kUp(0, 1, 0);

btVector3 NearestOnBox(const btTransform& pose, const btVector3& half, const btVector3& p) {
    btVector3 local = pose.invXform(p);
    local.setMax(-half);
    local.setMin(half);
    return pose(local);
}

btVector3 NearestOnSegment(const btVector3& a, const btVector3& b, const btVector3& p) {
    btVector3 ab = b - a;
    btScalar length2 = ab.length2();
    if (!(length2 > 0)) {
        return a;
    }
    return a + ab * std::clamp((p - a).dot(ab) / length2, btScalar(0), btScalar(1));
}

// Nearest point to `p` on the triangle a, b, c, by the regions of the triangle's plane.
btVector3 NearestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    btVector3 ab = b - a;
    btVector3 ac = c - a;
    btVector3 ap = p - a;
    btScalar d1 = ab.dot(ap);
    btScalar d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) {
        return a;
    }
    btVector3 bp = p - b;
    btScalar d3 = ab.dot(bp);
    btScalar d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) {
        return b;
    }
    btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        return a + ab * (d1 / (d1 - d3));
    }
    btVector3 cp = p - c;
    btScalar d5 = ab.dot(cp);
    btScalar d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) {
        return c;
    }
    btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        return a + ac * (d2 / (d2 - d6));
    }
    btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    btScalar sum = va + vb + vc;
    if (!(sum > 0)) {
        return a; // a degenerate triangle: any of its points will do, the axis is checked exactly
    }
    return a + ab * (vb / sum) + ac * (vc / sum);
}

} // namespace

// The core (what the capsule's segment sweeps) over part of the sweep; the capsule there is the core grown
// by the radius. A body is far when some axis separates its projection from the core's by more than the
// radius and the clearance. For straight up, down and level sweeps the axis tried is the one between the
// nearest points of core and body, found by projecting back and forth; for slanted ones those of a
// separating-axis test between the core and the body.
class SweptCapsule::Piece {
public:
    Piece(const SweptCapsule& swept, btScalar first, btScalar last) : radius_(swept.radius_) {
        btVector3 up(0, swept.halfSegment_, 0);
        btVector3 start = swept.from_ + swept.motion_ * first;
        btVector3 end = swept.from_ + swept.motion_ * last;
        corners_[0] = start - up;
        corners_[1] = start + up;
        corners_[2] = end + up;
        corners_[3] = end - up;
        motion_ = end - start;
        normal_ = kUp.cross(motion_);
        base_ = corners_[0];
        if (motion_.x() == 0 && motion_.z() == 0) {
            kind_ = Kind::Segment;
            base_.setY(std::min(corners_[0].y(), corners_[3].y()));
            height_ = std::max(corners_[1].y(), corners_[2].y()) - base_.y();
        } else {
            kind_ = motion_.y() == 0 ? Kind::Rectangle : Kind::Parallelogram;
            height_ = 2 * swept.halfSegment_;
        }
        motion2_ = motion_.length2();
    }

    bool straight() const { return kind_ != Kind::Parallelogram; }
    const btVector3& normal() const { return normal_; }
    const btVector3& motion() const { return motion_; }

    // The point of the core nearest to `p` (straight sweeps only).
    btVector3 NearestTo(const btVector3& p) const {
        btVector3 q = base_;
        q.setY(base_.y() + std::clamp(p.y() - base_.y(), btScalar(0), height_));
        if (kind_ == Kind::Rectangle && motion2_ > 0) {
            q += motion_ * std::clamp((p - base_).dot(motion_) / motion2_, btScalar(0), btScalar(1));
        }
        return q;
    }

    // Whether `axis` separates the core from a body projected on it as [lo, hi] by more than the radius
    // and `clearance`.
    bool SeparatedOn(const btVector3& axis, btScalar lo, btScalar hi, btScalar clearance) const {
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

    // Projects back and forth between the core and a body (`nearest` on it, `extent` its projection), then
    // tries the axis between the points found.
    template <class Nearest, class Extent>
    bool SeparatedAlongNearest(const btVector3& start, Nearest nearest, Extent extent,
                               btScalar clearance) const {
        btVector3 onBody = start;
        btVector3 onCore = start;
        for (int i = 0; i < kNearestRounds; ++i) {
            onCore = NearestTo(onBody);
            onBody = nearest(onCore);
        }
        btVector3 axis = onCore - onBody;
        btScalar lo = 0;
        btScalar hi = 0;
        extent(axis, lo, hi);
        return SeparatedOn(axis, lo, hi, clearance);
    }

private:
    enum class Kind { Segment, Rectangle, Parallelogram };

    Kind kind_;
    btVector3 corners_[4];
    btVector3 motion_;
    btVector3 normal_; // of the core's plane (zero when the motion runs along the segment)
    btVector3 base_;   // the core's lowest corner at the start
    btScalar height_;  // along y, from `base_`
    btScalar motion2_;
    btScalar radius_;
};

SweptCapsule::SweptCapsule(const btVector3& from, const btVector3& to, btScalar halfSegment, btScalar radius)
    : from_(from), motion_(to - from), halfSegment_(halfSegment), radius_(radius) {}

bool SweptCapsule::Narrow(const btVector3& axis, btScalar lo, btScalar hi, btScalar clearance,
                          btScalar& first, btScalar& last) const {
    btScalar length2 = axis.length2();
    if (length2 < kShortAxis) {
        return true;
    }
    // The segment's projection at fraction t is its centre's, a + t w, give or take e; it may come within
    // reach m of [lo, hi] while a + t w + e >= lo - m and a + t w - e <= hi + m.
    btScalar reach = (radius_ + clearance) * std::sqrt(length2) + halfSegment_ * std::fabs(axis.y());
    btScalar a = axis.dot(from_);
    btScalar w = axis.dot(motion_);
    btScalar low = lo - reach - a;  // t w >= low
    btScalar high = hi + reach - a; // t w <= high
    if (w > 0) {
        first = std::max(first, low / w);
        last = std::min(last, high / w);
    } else if (w < 0) {
        first = std::max(first, high / w);
        last = std::min(last, low / w);
    } else if (low > 0 || high < 0) {
        return false;
    }
    return first <= last;
}

bool SweptCapsule::FarFromBounds(const btVector3& lo, const btVector3& hi, btScalar clearance,
                                 btScalar until) const {
    btScalar first = 0;
    btScalar last = until;
    for (int i = 0; i < 3; ++i) {
        btVector3 axis(0, 0, 0);
        axis[i] = 1;
        if (!Narrow(axis, lo[i], hi[i], clearance, first, last)) {
            return true;
        }
    }
    return false;
}

template <class NearestOnBody, class Extent>
bool SweptCapsule::FarFromBody(std::initializer_list<btVector3> momentAxes,
                               std::initializer_list<btVector3> edges, const btVector3& inside,
                               NearestOnBody nearest, Extent extent, btScalar clearance,
                               btScalar until) const {
    // When may the segment come near the body at all?
    btScalar first = 0;
    btScalar last = until;
    for (const btVector3& axis : momentAxes) {
        btScalar lo = 0;
        btScalar hi = 0;
        extent(axis, lo, hi);
        if (!Narrow(axis, lo, hi, clearance, first, last)) {
            return true;
        }
    }
    // Then whether the part of the sweep left stays clear of it.
    Piece piece(*this, first, last);
    if (piece.straight()) {
        return piece.SeparatedAlongNearest(inside, nearest, extent, clearance);
    }
    auto separated = [&](const btVector3& axis) {
        btScalar lo = 0;
        btScalar hi = 0;
        extent(axis, lo, hi);
        return piece.SeparatedOn(axis, lo, hi, clearance);
    };
    if (separated(piece.normal())) {
        return true;
    }
    for (const btVector3& edge : edges) {
        if (separated(edge.cross(piece.motion()))) {
            return true;
        }
    }
    return false;
}

bool SweptCapsule::FarFromBox(const btTransform& pose, const btVector3& half, btScalar clearance,
                              btScalar until) const {
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3& center = pose.getOrigin();
    btVector3 x = basis.getColumn(0);
    btVector3 y = basis.getColumn(1);
    btVector3 z = basis.getColumn(2);
    auto extent = [&](const btVector3& axis, btScalar& lo, btScalar& hi) {
        btScalar mid = axis.dot(center);
        btScalar reach = std::fabs(axis.dot(x)) * half.x() + std::fabs(axis.dot(y)) * half.y() +
                         std::fabs(axis.dot(z)) * half.z();
        lo = mid - reach;
        hi = mid + reach;
    };
    // Most boxes are ruled out by their bounding sphere alone.
    if (FarFromBall(center, half.length(), clearance, until)) {
        return true;
    }
    // The box's faces, and its edges across the segment, separate the two at any one moment if anything
    // does.
    return FarFromBody(
        {x, y, z, x.cross(kUp), y.cross(kUp), z.cross(kUp)}, {x, y, z}, center,
        [&](const btVector3& p) { return NearestOnBox(pose, half, p); }, extent, clearance, until);
}

bool SweptCapsule::FarFromTriangle(const btVector3& a, const btVector3& b, const btVector3& c,
                                   btScalar clearance, btScalar until) const {
    auto extent = [&](const btVector3& axis, btScalar& lo, btScalar& hi) {
        btScalar da = axis.dot(a);
        btScalar db = axis.dot(b);
        btScalar dc = axis.dot(c);
        lo = std::min({da, db, dc});
        hi = std::max({da, db, dc});
    };
    btVector3 ab = b - a;
    btVector3 bc = c - b;
    btVector3 ca = a - c;
    return FarFromBody(
        {ab.cross(bc), ab.cross(kUp), bc.cross(kUp), ca.cross(kUp)}, {ab, bc, ca}, (a + b + c) / 3,
        [&](const btVector3& p) { return NearestOnTriangle(p, a, b, c); }, extent, clearance, until);
}

bool SweptCapsule::FarFromBall(const btVector3& center, btScalar radius, btScalar clearance,
                               btScalar until) const {
    Piece piece(*this, 0, until);
    return piece.straight() && (piece.NearestTo(center) - center).length() - radius > radius_ + clearance;
}

bool SweptCapsule::FarFromSegment(const btVector3& a, const btVector3& b, btScalar clearance,
                                  btScalar until) const {
    auto extent = [&](const btVector3& axis, btScalar& lo, btScalar& hi) {
        btScalar da = axis.dot(a);
        btScalar db = axis.dot(b);
        lo = std::min(da, db);
        hi = std::max(da, db);
    };
    btVector3 ab = b - a;
    return FarFromBody(
        {kUp, ab.cross(kUp)}, {ab}, a, [&](const btVector3& p) { return NearestOnSegment(a, b, p); }, extent,
        clearance, until);
}

} // namespace engine::detail
