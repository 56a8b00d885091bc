/*
 * Checks the 4x4 matrix against independent answers: quaternion arithmetic, hand-worked points and
 * GLM. A matrix built from position, rotation and scale must move points as those parts would,
 * give them back when asked, and cancel with its inverse. The projections here look along positive
 * z and map depth to -1..1. Storage is column by column, as in GLM, and the last test holds the
 * product to GLM's result bit for bit.
 */
#include "engine/math/Matrix4x4.h"

#include "engine/math/GlmInterop.h"
#include "tests/engine/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

using engine::Matrix4x4;
using engine::Near;
using engine::Quaternion;
using engine::SameRotation;
using engine::Vector3;
using engine::Vector4;

namespace {

struct Pose {
    Vector3 position, euler, scale;
};

// The poses run from identity through uneven scales to a negative x scale, so a slip in the order
// of scale and rotation, or a lost sign, shows in at least one of them.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},         {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-5, 0.5f, 8}, {30, -45, 10}, {2, 3, 4}}, {{100, -20, 3}, {80, 200, -60}, {0.1f, 0.5f, 7}},
    {{0, 1, 0}, {0, 0, 0}, {-1, 2, 1}}, // mirrored
};

} // namespace

TEST(Matrix4x4, TRSTimesItsInverseIsIdentity) {
    for (const Pose& p : kPoses) {
        SCOPED_TRACE(testing::PrintToString(p.euler));
        Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Euler(p.euler), p.scale);
        Matrix4x4 product = m * m.inverse();
        for (int c = 0; c < 4; ++c) {
            Vector4 expected = Matrix4x4::identity.GetColumn(c);
            Vector4 actual = product.GetColumn(c);
            EXPECT_NEAR(Vector4::Distance(actual, expected), 0.0f, 1e-4f) << "column " << c;
        }
    }
}

TEST(Matrix4x4, MultiplyPointAgreesWithTheQuaternion) {
    const Vector3 point{0.5f, -2, 3};
    for (const Pose& p : kPoses) {
        SCOPED_TRACE(testing::PrintToString(p.euler));
        Quaternion q = Quaternion::Euler(p.euler);
        Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
        // This spells out the order inside `TRS`: scale first, then rotate, then move.
        Vector3 expected = p.position + q * Vector3::Scale(p.scale, point);
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(point), expected, 1e-3f));
        EXPECT_TRUE(Near(m.MultiplyPoint(point), expected, 1e-3f));
        // A vector is a direction with a length, so the position has no part in it.
        EXPECT_TRUE(Near(m.MultiplyVector(point), q * Vector3::Scale(p.scale, point), 1e-3f));
        EXPECT_TRUE(Near(m.inverse().MultiplyPoint3x4(expected), point, 1e-3f));
    }
}

TEST(Matrix4x4, ScaleAndRotationCanBeReadBack) {
    for (const Pose& p : kPoses) {
        SCOPED_TRACE(testing::PrintToString(p.euler));
        Quaternion q = Quaternion::Euler(p.euler);
        Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
        EXPECT_TRUE(Near(m.lossyScale(), p.scale, 1e-4f));
        EXPECT_TRUE(Near(m.GetPosition(), p.position));
        // The mirrored pose is left out because a mirror image is no pure rotation, so its axes
        // alone do not determine the quaternion.
        if (p.scale.x > 0) {
            EXPECT_TRUE(SameRotation(m.rotation(), q));
        }
    }
}

TEST(Matrix4x4, ProductsComposeRightToLeft) {
    Quaternion q = Quaternion::Euler(0, 90, 0);
    // The right-hand factor acts first. The origin moves to (0, 0, 1), and the quarter turn about
    // y then takes it to (1, 0, 0). In the other order, forward turns into (1, 0, 0) first and
    // ends at (1, 0, 1).
    Matrix4x4 moveThenTurn = Matrix4x4::Rotate(q) * Matrix4x4::Translate({0, 0, 1});
    Matrix4x4 turnThenMove = Matrix4x4::Translate({0, 0, 1}) * Matrix4x4::Rotate(q);
    EXPECT_TRUE(Near(moveThenTurn.MultiplyPoint({0, 0, 0}), Vector3::right));
    EXPECT_TRUE(Near(turnThenMove.MultiplyPoint(Vector3::forward), Vector3(1, 0, 1)));
    EXPECT_EQ(Matrix4x4::TRS({1, 2, 3}, q, {2, 2, 2}),
              Matrix4x4::Translate({1, 2, 3}) * Matrix4x4::Rotate(q) * Matrix4x4::Scale({2, 2, 2}));
}

TEST(Matrix4x4, PerspectiveMapsNearToMinusOneAndFarToOne) {
    struct Case {
        float fov, aspect, zNear, zFar;
    };
    const Case cases[] = {{60, 16.0f / 9.0f, 0.3f, 1000}, {90, 1, 1, 10}, {30, 0.5f, 0.01f, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fov);
        Matrix4x4 p = Matrix4x4::Perspective(c.fov, c.aspect, c.zNear, c.zFar);
        // The field of view is the full vertical angle in degrees, so half of it gives the view's
        // half height at depth 1. For 90 degrees that is 1.
        float halfHeight = std::tan(c.fov * 0.5f * engine::Mathf::Deg2Rad);
        EXPECT_NEAR(p.MultiplyPoint({0, 0, c.zNear}).z, -1.0f, 1e-4f);
        EXPECT_NEAR(p.MultiplyPoint({0, 0, c.zFar}).z, 1.0f, 1e-3f);
        // The frustum's edges land on the clip square's edges, at any depth.
        float depth = (c.zNear + c.zFar) * 0.5f;
        // For the 90 degree case the depth is 5.5, so the lower right corner is (5.5, -5.5, 5.5),
        // which the division by w brings to (1, -1).
        Vector3 corner = p.MultiplyPoint({depth * halfHeight * c.aspect, -depth * halfHeight, depth});
        EXPECT_NEAR(corner.x, 1.0f, 1e-4f);
        EXPECT_NEAR(corner.y, -1.0f, 1e-4f);
        // Clip w is the view depth.
        EXPECT_NEAR((p * Vector4{1, 2, depth, 1}).w, depth, 1e-3f);
    }
    // A zero angle, a zero aspect or equal planes would divide by zero; the identity is returned
    // instead.
    EXPECT_EQ(Matrix4x4::Perspective(0, 1, 0.1f, 10), Matrix4x4::identity);
    EXPECT_EQ(Matrix4x4::Perspective(60, 0, 0.1f, 10), Matrix4x4::identity);
    EXPECT_EQ(Matrix4x4::Perspective(60, 1, 5, 5), Matrix4x4::identity);
}

TEST(Matrix4x4, OrthoMapsTheViewBoxOntoClipSpace) {
    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -2, 1}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 2, 11}), {1, 1, 1}));
    // Depth 6 is half way between the planes at 1 and 11, so it lands on 0. Unlike perspective, w
    // stays 1 and size does not change with depth.
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 6}), {0, 0, 0}));
    EXPECT_EQ((o * Vector4{3, 1, 5, 1}).w, 1.0f);
    EXPECT_EQ(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1), Matrix4x4::identity);
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingItsTarget) {
    Vector3 from{1, 2, 3};
    Vector3 to{4, 2, 7};
    Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up);
    EXPECT_TRUE(Near(m.GetPosition(), from));
    // The target is 5 away, since the offset is (3, 0, 4), so five units along local forward must
    // reach it. This matrix places an object in the world; a view matrix would be its inverse.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4({0, 0, 5}), to));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::up), Vector3::up));
}

TEST(Matrix4x4, RowsColumnsAndDeterminant) {
    Matrix4x4 m = Matrix4x4::Scale({2, 3, 4});
    EXPECT_FLOAT_EQ(m.determinant(), 24.0f);
    m.SetColumn(3, {5, 6, 7, 1});
    EXPECT_EQ(m.GetRow(0), Vector4(2, 0, 0, 5));
    EXPECT_EQ(m(1, 3), 6.0f);
    // The flat index is column x 4 + row, here 3 x 4 + 1 = 13, whereas the call operator takes the
    // row first.
    EXPECT_EQ(m[13], 6.0f); // row 1, column 3
    EXPECT_EQ(m.transpose().GetColumn(0), Vector4(2, 0, 0, 5));
    EXPECT_THROW(m.GetColumn(4), std::out_of_range);
    EXPECT_THROW(m(0, -1), std::out_of_range);
    // A scale of zero on one axis cannot be undone, so the inverse is the zero matrix and not one
    // full of infinities.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero); // singular
    EXPECT_TRUE(Matrix4x4{}.isIdentity());
}

TEST(Matrix4x4, GlmInteropKeepsLayoutAndQuaternionOrder) {
    Quaternion q = Quaternion::Euler(20, 40, 60);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {1, 2, 3});
    EXPECT_EQ(engine::FromGlm(engine::ToGlm(m)), m);
    EXPECT_EQ(engine::ToGlm(m)[3][0], 1.0f); // column-major in both
    EXPECT_TRUE(SameRotation(engine::FromGlm(engine::ToGlm(q)), q));
    Vector3 v{0.3f, -1, 2};
    // A round trip alone would pass if both conversions swapped the components in the same way.
    // Rotating a vector in GLM shows that the order is right there as well.
    EXPECT_TRUE(Near(engine::FromGlm(engine::ToGlm(q) * engine::ToGlm(v)), q * v));
    EXPECT_TRUE(Near(engine::FromGlm(engine::ToGlm(m) * engine::ToGlm(Vector4{v.x, v.y, v.z, 1})),
                     m.MultiplyPoint3x4(v)));
    EXPECT_EQ(engine::FromGlm(engine::ToGlm(engine::Vector2{1, 2})), engine::Vector2(1, 2));
}

TEST(Matrix4x4, ProductsMatchGlmToTheBit) {
    // Transforms are chained with this product every frame; it must round exactly as GLM's does, for
    // poses of every kind and for matrices that are no poses at all (signed zeros, large and tiny values).
    std::uint32_t state = 12345u;
    // A small linear congruential generator that relies on unsigned wrap-around. The top 24 bits
    // fit a float exactly, so dividing by 2^24 gives an even spread from 0 up to, but not
    // including, 1. The sequence is the same on every platform.
    auto next = [&state](float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    // Copying the bytes lets -0 and +0 count as different, which comparing floats would not.
    auto bits = [](float f) {
        std::uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    auto randomPose = [&] {
        return Matrix4x4::TRS({next(-500, 500), next(-50, 50), next(-500, 500)},
                              Quaternion::Euler(next(-180, 180), next(-180, 180), next(-180, 180)),
                              {next(-3, 3), next(0.01f, 3), next(0.01f, 3)});
    };
    auto randomMatrix = [&] {
        Matrix4x4 m;
        for (auto& column : m.m) {
            for (float& e : column) {
                // A tenth of the entries are -0 and a tenth +0. Three tenths are scaled down to at
                // most 0.001 in size, and the rest range up to 1000.
                float pick = next(0, 1);
                e = pick < 0.1f   ? -0.0f
                    : pick < 0.2f ? 0.0f
                                  : next(-1e3f, 1e3f) * (pick < 0.5f ? 1e-6f : 1.0f);
            }
        }
        return m;
    };
    for (int i = 0; i < 2000; ++i) {
        // The remainders by 2 and 3 combine so that all four pairings of pose and arbitrary matrix
        // occur among any six cases in a row.
        Matrix4x4 a = i % 2 == 0 ? randomPose() : randomMatrix();
        Matrix4x4 b = i % 3 == 0 ? randomMatrix() : randomPose();
        Matrix4x4 ours = a * b;
        glm::mat4 theirs = engine::ToGlm(a) * engine::ToGlm(b);
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r) {
                ASSERT_EQ(bits(ours.m[c][r]), bits(theirs[c][r]))
                    << "case " << i << " column " << c << " row " << r;
            }
        }
    }
}
