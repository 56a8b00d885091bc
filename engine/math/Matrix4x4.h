#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 transform matrix acting on column vectors (M * v), stored column-major as m[column][row], the
// layout of GLM and of OpenGL uniforms. Composition reads right to left: (A * B) * v applies B first.
//
// Projection matrices follow the OpenGL clip-space convention for a left-handed view space looking down
// +Z: after the perspective divide x, y and z are in [-1, 1], with z = -1 on the near plane and z = 1 on
// the far plane; a perspective matrix puts the view-space z into clip w.
struct Matrix4x4 {
    // m[column][row].
    float m[4][4] = {{1.0f, 0.0f, 0.0f, 0.0f},
                     {0.0f, 1.0f, 0.0f, 0.0f},
                     {0.0f, 0.0f, 1.0f, 0.0f},
                     {0.0f, 0.0f, 0.0f, 1.0f}};

    // The identity matrix.
    constexpr Matrix4x4() = default;
    // A matrix from its four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{{c0.x, c0.y, c0.z, c0.w},
            {c1.x, c1.y, c1.z, c1.w},
            {c2.x, c2.y, c2.z, c2.w},
            {c3.x, c3.y, c3.z, c3.w}} {}

    // The element at `row`, `column` (0 to 3); throws std::out_of_range otherwise.
    float& operator()(int row, int column);
    float operator()(int row, int column) const;
    // The element at `index` = row + column * 4; throws std::out_of_range otherwise.
    float& operator[](int index) { return (*this)(index % 4, index / 4); }
    float operator[](int index) const { return (*this)(index % 4, index / 4); }

    // The transform applying `o` first, then this one. Each element sums its four products left to
    // right, column of this matrix by element of `o`'s column, so results stay the same to the bit
    // whichever way the product is written out.
    Matrix4x4 operator*(const Matrix4x4& o) const {
        // Four rows at once: the same products and sums per element, in the same order.
        using Column = float __attribute__((vector_size(16)));
        Column a[4];
        __builtin_memcpy(a, m, sizeof a);
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c) {
            const float* b = o.m[c];
            Column column = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
            __builtin_memcpy(r.m[c], &column, sizeof column);
        }
        return r;
    }
    // This matrix times the column vector `v`.
    Vector4 operator*(const Vector4& v) const;
    // Approximate equality, column by column (as Vector4 ==).
    bool operator==(const Matrix4x4& o) const;
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

    // The inverse; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    // Rows and columns swapped.
    Matrix4x4 transpose() const;
    // The determinant.
    float determinant() const;
    // True when equal to the identity (approximately).
    bool isIdentity() const;
    // The scale of the upper 3x3 part: the lengths of its columns, x negated for a mirroring matrix.
    Vector3 lossyScale() const;
    // The rotation of the upper 3x3 part, scale removed.
    Quaternion rotation() const;
    // The translation column.
    Vector3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }

    // A column or a row (0 to 3); throws std::out_of_range otherwise.
    Vector4 GetColumn(int index) const;
    void SetColumn(int index, const Vector4& column);
    Vector4 GetRow(int index) const;
    void SetRow(int index, const Vector4& row);

    // `point` transformed with the perspective divide (when w is not zero).
    Vector3 MultiplyPoint(const Vector3& point) const;
    // `point` transformed by the affine part only (faster; right for TRS matrices).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // Direction `vector` transformed by the upper 3x3 part (no translation).
    Vector3 MultiplyVector(const Vector3& vector) const;
    // Sets this matrix to TRS(position, rotation, scale).
    void SetTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
        *this = TRS(position, rotation, scale);
    }

    // Translation * Rotation * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    // A translation.
    static Matrix4x4 Translate(const Vector3& offset);
    // A rotation.
    static Matrix4x4 Rotate(const Quaternion& rotation);
    // A scale along the axes.
    static Matrix4x4 Scale(const Vector3& scale);
    // Perspective projection: vertical field of view in degrees, width / height, near and far planes at
    // positive view z. Identity for a degenerate field of view, aspect or depth range.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    // Orthographic projection of the view box [left, right] x [bottom, top] x [zNear, zFar] onto clip space
    // (w stays 1). Identity for an empty box.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // The world matrix of an object at `from` whose +Z looks at `to`, +Y as close to `up` as possible
    // (the inverse of a view matrix).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

    static const Matrix4x4 identity; // ones on the diagonal
    static const Matrix4x4 zero;     // all zeros
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{Vector4::zero, Vector4::zero, Vector4::zero, Vector4::zero};

} // namespace engine
