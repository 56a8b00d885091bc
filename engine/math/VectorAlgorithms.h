#pragma once

#include "engine/math/Mathf.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

// Algorithms that read the same for every vector size. Vector2, Vector3 and Vector4 forward their statics
// here so that each rule (how far MoveTowards steps, how SmoothDamp avoids overshoot) is written once.
namespace engine::detail {

// Component `index` of `v`, given the vector's members in order; throws std::out_of_range past them.
template <class V, std::size_t N>
float& Component(V& v, float V::*const (&members)[N], int index, const char* typeName) {
    if (index < 0 || index >= static_cast<int>(N)) {
        throw std::out_of_range(std::string(typeName) + " index " + std::to_string(index));
    }
    return v.*members[index];
}

// `v` scaled to length 1, or the zero vector when it is too short to have a direction.
template <class V>
V Normalized(const V& v) {
    float length = v.magnitude();
    return length > 1e-5f ? v / length : V{};
}

// `current` moved in a straight line towards `target` by at most `maxDistanceDelta`.
template <class V>
V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
    V difference = target - current;
    float sqrDistance = difference.sqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + difference / std::sqrt(sqrDistance) * maxDistanceDelta;
}

// `v` shortened to `maxLength` when longer.
template <class V>
V ClampMagnitude(const V& v, float maxLength) {
    float sqrLength = v.sqrMagnitude();
    if (sqrLength > maxLength * maxLength) {
        return v / std::sqrt(sqrLength) * maxLength;
    }
    return v;
}

// `v` projected onto the line along `onNormal`; zero when the normal is zero.
template <class V>
V Project(const V& v, const V& onNormal) {
    float sqrLength = V::Dot(onNormal, onNormal);
    if (sqrLength < 1e-15f) {
        return V{};
    }
    return onNormal * (V::Dot(v, onNormal) / sqrLength);
}

// Unsigned angle in degrees between two vectors; 0 when either is zero.
template <class V>
float Angle(const V& from, const V& to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    float cosine = Mathf::Clamp(V::Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

// The vector form of Mathf::SmoothDamp: a critically damped spring that never passes the target.
template <class V>
V SmoothDamp(const V& current, V target, V& currentVelocity, float smoothTime, float maxSpeed,
             float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    V originalTarget = target;
    V change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    V temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    V output = target + (change + temp) * decay;
    if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = V{};
    }
    return output;
}

} // namespace engine::detail
