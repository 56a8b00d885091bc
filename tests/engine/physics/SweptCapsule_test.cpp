/*
 * Checks the quick tests by which a swept upright capsule declares a body far away, first on
 * hand-placed boxes where both answers are known, then on random boxes, triangles, segments, balls
 * and bounds. In the random part only the answer "far" is verified, against a distance sampled
 * along the sweep. Sampling can overestimate the true gap but not underestimate it, so a failed
 * check there means a wrong "far", while a wrong one may slip between samples. An overcautious
 * "near" is not an error in itself, so counts at the end make sure that "far" is said often
 * enough.
 */
#include "engine/physics/SweptCapsule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using engine::detail::SweptCapsule;

namespace {

// Projects `p` onto the line and clamps the fraction to the ends. From a = (0,0,0) to b = (2,0,0)
// with p = (3,1,0), the fraction is 6 / 4 = 1.5, clamped to 1, which gives b.
btVector3 NearestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    btVector3 ab = b - a;
    btScalar length2 = ab.length2();
    // A segment of no length would divide by zero, so it counts as the single point `a`.
    btScalar t = length2 > 0 ? std::clamp((p - a).dot(ab) / length2, btScalar(0), btScalar(1)) : btScalar(0);
    return a + ab * t;
}

// Nearest point to `p` on the triangle a, b, c: its foot on the plane when that falls inside, else the
// nearest point of the nearest side.
btVector3 NearestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    btVector3 normal = (b - a).cross(c - a);
    // A triangle squashed to a line or a point has no usable normal; its sides alone then give the
    // answer.
    if (normal.length2() > 1e-12f) {
        // The normal is not of unit length, so dividing by its squared length makes up for both of
        // its uses.
        btVector3 foot = p - normal * ((p - a).dot(normal) / normal.length2());
        // The foot is inside when it lies on the inner side of all three edges. Both the edge
        // products and the normal follow the order a, b, c, so the signs agree whichever way the
        // triangle winds.
        bool inside = (b - a).cross(foot - a).dot(normal) >= 0 && (c - b).cross(foot - b).dot(normal) >= 0 &&
                      (a - c).cross(foot - c).dot(normal) >= 0;
        if (inside) {
            return foot;
        }
    }
    btVector3 best = NearestOnSegment(p, a, b);
    for (const btVector3& q : {NearestOnSegment(p, b, c), NearestOnSegment(p, c, a)}) {
        if ((q - p).length2() < (best - p).length2()) {
            best = q;
        }
    }
    return best;
}

// The least distance, over points sampled along the sweep up to the fraction `until` and the capsule's
// segment, from the capsule's surface to a body given by its nearest-point function (never less than the true
// least distance).
template <class Nearest>
btScalar SampledGap(const btVector3& from, const btVector3& to, btScalar until, btScalar halfSegment,
                    btScalar radius, Nearest nearest) {
    btScalar best = BT_LARGE_FLOAT;
    for (int i = 0; i <= 24; ++i) {
        // Takes 25 centres from the start to the fraction `until`, both ends included, so the part
        // of the sweep beyond `until` does not count.
        btVector3 center = from.lerp(to, until * btScalar(i) / 24);
        for (int j = 0; j <= 12; ++j) {
            // The factor runs from -1 at j = 0 through 0 at j = 6 to 1 at j = 12, covering the
            // upright segment from bottom to top. With a half segment of 0 the points coincide and
            // the capsule is a sphere.
            btVector3 p = center + btVector3(0, halfSegment * (btScalar(j) / 6 - 1), 0);
            // Measured from the capsule's axis, so the radius comes off; a negative result means
            // overlap.
            best = std::min(best, (nearest(p) - p).length() - radius);
        }
    }
    return best;
}

// The fixed seed repeats the same sequence on each run, so the index printed with a failure leads
// back to the same shapes. Adding or moving a draw changes all that follow it.
struct Random {
    std::mt19937 rng{7};
    btScalar Uniform(btScalar lo, btScalar hi) {
        return std::uniform_real_distribution<btScalar>(lo, hi)(rng);
    }
    // Braces evaluate their items from left to right, so x, y and z are drawn in that order.
    btVector3 Point(btScalar spread) {
        return {Uniform(-spread, spread), Uniform(-spread, spread), Uniform(-spread, spread)};
    }
};

} // namespace

TEST(SweptCapsule, TellsBoxesFarOrNearAlongTheWholeSweep) {
    struct Case {
        const char* what;
        btVector3 from;
        btVector3 to;
        btVector3 boxAt;
        btScalar yawDegrees;
        bool far;
    };
    // The capsule's half segment and radius are both 0.5, and so is the half size of the boxes.
    // The box at 2.05 starts at x = 1.55 and the capsule ends at 1.5, so the gap does not exceed
    // the clearance of 0.05 and counts as near; at 2.3 the gap is 0.3. In the last pair the square
    // box leaves 1.2 - 0.5 - 0.5 = 0.2, while turned by 45 degrees its corner comes to about 0.49
    // from the path, inside the radius.
    const Case cases[] = {
        {"a box well to the side", {0, 1, 0}, {1, 1, 0}, {0.5f, 1, 3}, 0, true},
        {"a box across the path", {0, 1, 0}, {3, 1, 0}, {1.5f, 1, 0}, 30, false},
        {"a box just past the end", {0, 1, 0}, {1, 1, 0}, {2.05f, 1, 0}, 0, false},
        {"a box beyond the end", {0, 1, 0}, {1, 1, 0}, {2.3f, 1, 0}, 0, true},
        {"a box above a falling capsule", {0, 1, 0}, {0, -1, 0}, {0, 3, 0}, 45, true},
        {"a box under a falling capsule", {0, 1, 0}, {0, -1, 0}, {0.3f, -2.1f, 0.2f}, 45, false},
        {"the same box square to the path", {0, 1, 0}, {2, 1, 0}, {1, 1, 1.2f}, 0, true},
        {"a turned box whose corner reaches the path", {0, 1, 0}, {2, 1, 0}, {1, 1, 1.2f}, 45, false},
    };
    for (const Case& c : cases) {
        SweptCapsule swept(c.from, c.to, 0.5f, 0.5f);
        btTransform pose(btQuaternion(btVector3(0, 1, 0), c.yawDegrees * SIMD_RADS_PER_DEG), c.boxAt);
        EXPECT_EQ(swept.FarFromBox(pose, btVector3(0.5f, 0.5f, 0.5f), 0.05f), c.far) << c.what;
    }
}

TEST(SweptCapsule, SaysFarOnlyWhenEverySampledPointIsClear) {
    Random random;
    const btScalar clearance = 0.05f;
    // The checks below run only when the answer is "far", so without these counts a test that
    // never said so would pass.
    int farBoxes = 0;
    int farTriangles = 0;
    int farBounds = 0;
    int farSegments = 0;
    int farBalls = 0;
    for (int i = 0; i < 2000; ++i) {
        btVector3 from = random.Point(2);
        // Straight up or down, level, and slanted sweeps.
        btVector3 motion = random.Point(1);
        // The remainders of 3, 5 and 4 mix the cases freely: vertical, level or slanted motion, a
        // plain sphere, and a sweep cut short at a fraction all occur together in some rounds.
        if (i % 3 == 0) {
            motion = btVector3(0, motion.y(), 0);
        } else if (i % 3 == 1) {
            motion.setY(0);
        }
        btVector3 to = from + motion;
        btScalar halfSegment = i % 5 == 0 ? 0 : random.Uniform(0, 0.8f);
        btScalar radius = random.Uniform(0.1f, 0.7f);
        SweptCapsule swept(from, to, halfSegment, radius);
        btScalar until = i % 4 == 0 ? random.Uniform(0, 1) : 1;

        btQuaternion turn(random.Point(1).normalized(), random.Uniform(-3, 3));
        btTransform pose(turn, random.Point(2.5f));
        btVector3 half(random.Uniform(0.01f, 0.6f), random.Uniform(0.01f, 0.6f), random.Uniform(0.01f, 0.6f));
        if (swept.FarFromBox(pose, half, clearance, until)) {
            ++farBoxes;
            btScalar gap = SampledGap(from, to, until, halfSegment, radius, [&](const btVector3& p) {
                // In the box's own frame the nearest point comes from clamping each coordinate:
                // with half sizes of 0.5, (0.8, 0.2, -0.9) becomes (0.5, 0.2, -0.5). A point
                // inside stays as it is, at distance 0.
                btVector3 local = pose.invXform(p);
                local.setMax(-half);
                local.setMin(half);
                return pose(local);
            });
            EXPECT_GT(gap, clearance) << "box " << i;
        }

        btVector3 a = random.Point(2.5f);
        btVector3 b = a + random.Point(1.5f);
        btVector3 c = a + random.Point(1.5f);
        if (swept.FarFromTriangle(a, b, c, clearance, until)) {
            ++farTriangles;
            btScalar gap = SampledGap(from, to, until, halfSegment, radius,
                                      [&](const btVector3& p) { return NearestOnTriangle(p, a, b, c); });
            EXPECT_GT(gap, clearance) << "triangle " << i;
        }

        btVector3 end = a + random.Point(1);
        btScalar thickness = random.Uniform(0, 0.5f);
        // A thick segment is tested by adding its thickness to the clearance. The sampled gap is
        // measured to the bare line, so it must exceed the same sum.
        if (swept.FarFromSegment(a, end, thickness + clearance, until)) {
            ++farSegments;
            btScalar gap = SampledGap(from, to, until, halfSegment, radius,
                                      [&](const btVector3& p) { return NearestOnSegment(p, a, end); });
            EXPECT_GT(gap, thickness + clearance) << "segment " << i;
        }

        btVector3 ball = random.Point(2.5f);
        btScalar ballRadius = random.Uniform(0, 0.6f);
        if (swept.FarFromBall(ball, ballRadius, clearance, until)) {
            ++farBalls;
            btScalar gap = SampledGap(from, to, until, halfSegment, radius, [&](const btVector3& p) {
                btVector3 out = p - ball;
                // A point within the ball is its own nearest point. This also keeps a zero vector
                // from being normalized.
                return out.length() <= ballRadius ? p : ball + out.normalized() * ballRadius;
            });
            EXPECT_GT(gap, clearance) << "ball " << i;
        }

        btVector3 lo = random.Point(2.5f);
        // The extents are not negative, so `hi` does not fall below `lo`, as the clamping below
        // needs.
        btVector3 hi = lo + btVector3(random.Uniform(0, 1), random.Uniform(0, 1), random.Uniform(0, 1));
        if (swept.FarFromBounds(lo, hi, clearance, until)) {
            ++farBounds;
            btScalar gap = SampledGap(from, to, until, halfSegment, radius, [&](const btVector3& p) {
                btVector3 q = p;
                q.setMax(lo);
                q.setMin(hi);
                return q;
            });
            EXPECT_GT(gap, clearance) << "bounds " << i;
        }
    }
    // The test is worth something only if it often finds bodies far.
    EXPECT_GT(farBoxes, 400);
    EXPECT_GT(farTriangles, 400);
    EXPECT_GT(farBounds, 400);
    EXPECT_GT(farSegments, 400);
    EXPECT_GT(farBalls, 300);
}
