#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere collider of `radius` around `center` (local space); the largest axis of the scale applies.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    // A sphere of `radius` around `center`.
    explicit SphereCollider(float radius, const Vector3& center = Vector3::zero);

    // The sphere's centre in the object's local space.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    // The radius before the transform's scale.
    float radius() const { return radius_; }
    void SetRadius(float radius);

    bool IntersectRay(const detail::ShapePose& pose, const Vector3& origin, const Vector3& direction,
                      float maxDistance, float& distance, Vector3& normal) const override;
    Vector3 NearestPoint(const detail::ShapePose& pose, const Vector3& point) const override;
    detail::ShapeBuild BuildShape(const Vector3& scale) const override;

private:
    float ScaledRadius(const Vector3& scale) const;
    Vector3 center_{0.0f, 0.0f, 0.0f};
    float radius_ = 0.5f;
};

} // namespace engine
