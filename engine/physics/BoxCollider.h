#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box collider: `size` along the object's axes, centred on `center` (both in the object's local space).
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    // A box of `size` around `center`.
    explicit BoxCollider(const Vector3& size, const Vector3& center = Vector3::zero);

    // The box's centre in the object's local space.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    // The box's full size along the object's local axes, before the transform's scale.
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

    bool IntersectRay(const detail::ShapePose& pose, const Vector3& origin, const Vector3& direction,
                      float maxDistance, float& distance, Vector3& normal) const override;
    Vector3 NearestPoint(const detail::ShapePose& pose, const Vector3& point) const override;
    detail::ShapeBuild BuildShape(const Vector3& scale) const override;

private:
    Vector3 HalfExtents(const Vector3& scale) const;
    Vector3 center_{0.0f, 0.0f, 0.0f};
    Vector3 size_{1.0f, 1.0f, 1.0f};
};

} // namespace engine
