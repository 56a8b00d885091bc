/*
 * Implements the matrix operations and the builders for transforms and projections. Determinant,
 * inverse, transpose, the Vector4 product and the projections go through GLM, while the rest works
 * on m[column][row] directly. Translate, Rotate, Scale and LookAt all build through TRS, so its
 * column layout defines what the accessors lossyScale, rotation and GetPosition read back. Row and
 * column access is checked by CheckIndex, which throws.
 */
#include "engine/math/Matrix4x4.h"

#include "engine/math/GlmInterop.h"

#include <glm/ext/matrix_clip_space.hpp>

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

void CheckIndex(int index, const char* what) {
    if (index < 0 || index > 3) {
        throw std::out_of_range(std::string("Matrix4x4 ") + what + " " + std::to_string(index));
    }
}

} // namespace

float& Matrix4x4::operator()(int row, int column) {
    CheckIndex(row, "row");
    CheckIndex(column, "column");
    // Storage is column-major, so the arguments swap places here.
    return m[column][row];
}

float Matrix4x4::operator()(int row, int column) const {
    // The cast is harmless because the other overload only checks the indices and returns a
    // reference, which is read at once.
    return const_cast<Matrix4x4&>(*this)(row, column);
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    return FromGlm(ToGlm(*this) * ToGlm(v));
}

bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int c = 0; c < 4; ++c) {
        if (GetColumn(c) != o.GetColumn(c)) {
            return false;
        }
    }
    return true;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Only an exact zero counts as singular, so tiny scales still invert: a uniform scale of 1e-10
    // has a determinant near 1e-30.
    if (determinant() == 0.0f) {
        return zero;
    }
    return FromGlm(glm::inverse(ToGlm(*this)));
}

Matrix4x4 Matrix4x4::transpose() const {
    return FromGlm(glm::transpose(ToGlm(*this)));
}

float Matrix4x4::determinant() const {
    return glm::determinant(ToGlm(*this));
}

bool Matrix4x4::isIdentity() const {
    return *this == identity;
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 c0 = GetColumn(0);
    Vector3 c1 = GetColumn(1);
    Vector3 c2 = GetColumn(2);
    // A negative triple product means the axes changed handedness. Which axis was flipped cannot
    // be recovered, so x takes the sign: a scale of (1, -2, 3) reads back as (-1, 2, 3).
    float mirror = Vector3::Dot(Vector3::Cross(c0, c1), c2) < 0.0f ? -1.0f : 1.0f;
    return {c0.magnitude() * mirror, c1.magnitude(), c2.magnitude()};
}

Quaternion Matrix4x4::rotation() const {
    // Built from the forward and up columns alone; the x column, where lossyScale puts a mirror's
    // sign, is not consulted.
    return Quaternion::LookRotation(GetColumn(2), GetColumn(1));
}

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckIndex(index, "column");
    const float* c = m[index];
    return {c[0], c[1], c[2], c[3]};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    CheckIndex(index, "column");
    m[index][0] = column.x;
    m[index][1] = column.y;
    m[index][2] = column.z;
    m[index][3] = column.w;
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckIndex(index, "row");
    return {m[0][index], m[1][index], m[2][index], m[3][index]};
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    CheckIndex(index, "row");
    m[0][index] = row.x;
    m[1][index] = row.y;
    m[2][index] = row.z;
    m[3][index] = row.w;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    Vector4 r = *this * Vector4{point.x, point.y, point.z, 1.0f};
    // With w at 0 there is no finite point to divide out, so the undivided x, y, z are returned.
    if (r.w == 0.0f) {
        return {r.x, r.y, r.z};
    }
    return Vector3{r.x, r.y, r.z} / r.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
    // Skips the bottom row, so it agrees with MultiplyPoint only when that row is (0, 0, 0, 1).
    return MultiplyVector(point) + GetPosition();
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // An unnormalized quaternion could otherwise add its own scaling to the axes.
    Quaternion q = rotation.normalized();
    // Each column is the image of one unit axis. Scaling it after the rotation equals scaling the
    // point's coordinate before it, which gives the promised scale, rotate, move order.
    Vector3 right = q * Vector3::right * scale.x;
    Vector3 up = q * Vector3::up * scale.y;
    Vector3 forward = q * Vector3::forward * scale.z;
    return {Vector4{right}, Vector4{up}, Vector4{forward}, Vector4{position.x, position.y, position.z, 1.0f}};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    return TRS(offset, Quaternion::identity, Vector3::one);
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    return TRS(Vector3::zero, rotation, Vector3::one);
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    return TRS(Vector3::zero, Quaternion::identity, scale);
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // The field of view test is negated so that NaN fails it as well. The projection divides by
    // the tangent of half the angle, the aspect and the depth range, so none of them may be zero.
    if (!(fovDegrees > 0.0f && fovDegrees < 180.0f) || !std::isfinite(aspect) || aspect == 0.0f ||
        !(zNear != zFar)) {
        return identity;
    }
    return FromGlm(glm::perspectiveLH_NO(fovDegrees * Mathf::Deg2Rad, aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // Each extent is a divisor in the projection. With left 0 and right 800, x = 400 lands on 0
    // and x = 800 on 1.
    if (!(left != right) || !(bottom != top) || !(zNear != zFar)) {
        return identity;
    }
    return FromGlm(glm::orthoLH_NO(left, right, bottom, top, zNear, zFar));
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // When `from` equals `to`, LookRotation gets a zero direction and returns identity, leaving a
    // plain translation.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

} // namespace engine
