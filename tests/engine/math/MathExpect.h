/*
 * Lets GoogleTest print the engine's math types as numbers and offers two tolerance checks that
 * explain their own failures. The printers sit in the same namespace as the types because
 * GoogleTest finds `PrintTo` by argument-dependent lookup; elsewhere it would fall back to dumping
 * raw bytes. The checks return an `AssertionResult`, so they belong inside `EXPECT_TRUE`, which
 * then shows their message.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

// Readable failure output and tolerance checks for the math types.
namespace engine {

inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "Quaternion(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ") euler ";
    // The Euler angles are added since four quaternion components are hard to read as a rotation.
    // This call needs the `Vector3` overload to be declared above.
    PrintTo(q.eulerAngles(), os);
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// True when every component of `actual` is within `tolerance` of `expected`.
inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float tolerance = 1e-4f) {
    Vector3 d = actual - expected;
    // The limit applies to each axis and not to the length of the difference. A NaN makes its
    // comparison false, so it is reported as a failure.
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                         << " of " << ::testing::PrintToString(expected);
}

// True when the two quaternions are the same rotation to within `degrees`.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float degrees = 0.01f) {
    float angle = Quaternion::Angle(actual, expected);
    // The angle alone could hide a broken input, so the sum of the components is tested too: a NaN
    // or infinity in any of them makes it non-finite.
    if (angle <= degrees && std::isfinite(actual.x + actual.y + actual.z + actual.w)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is " << angle
                                         << " degrees from " << ::testing::PrintToString(expected);
}

} // namespace engine
