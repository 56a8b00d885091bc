#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Conversions between the engine's math types and GLM's, for code that hands work to GLM (matrix
// inversion, projections) or feeds a GPU. Both use the same component meanings and the same column-major
// matrix layout, so these are plain copies.
namespace engine {

inline glm::vec2 ToGlm(const Vector2& v) {
    return {v.x, v.y};
}
inline glm::vec3 ToGlm(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec4 ToGlm(const Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}

// GLM's quaternion constructor takes w first; the fields are set by name so the order cannot slip.
inline glm::quat ToGlm(const Quaternion& q) {
    glm::quat r;
    r.x = q.x;
    r.y = q.y;
    r.z = q.z;
    r.w = q.w;
    return r;
}

inline glm::mat4 ToGlm(const Matrix4x4& m) {
    glm::mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            r[c][row] = m.m[c][row];
        }
    }
    return r;
}

inline Vector2 FromGlm(const glm::vec2& v) {
    return {v.x, v.y};
}
inline Vector3 FromGlm(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vector4 FromGlm(const glm::vec4& v) {
    return {v.x, v.y, v.z, v.w};
}
inline Quaternion FromGlm(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}

inline Matrix4x4 FromGlm(const glm::mat4& m) {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            r.m[c][row] = m[c][row];
        }
    }
    return r;
}

} // namespace engine
