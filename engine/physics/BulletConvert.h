#pragma once

// Internal to the physics service: copies between the engine's math types and Bullet's. Both use the
// same component meanings, so these are plain copies.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine::detail {

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}

inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

inline btTransform MakeTransform(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation.normalized()), ToBullet(position));
}

} // namespace engine::detail
