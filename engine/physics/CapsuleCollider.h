#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule collider: `height` end to end (caps included) along the local axis `direction` (0 x, 1 y,
// 2 z), `radius` around it, centred on `center`.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    // A capsule of `radius` and `height` along `direction` around `center`.
    CapsuleCollider(float radius, float height, int direction = 1, const Vector3& center = Vector3::zero);

    // The capsule's centre in the object's local space.
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    // The radius before the transform's scale.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    // The length from end to end before the transform's scale; never less than twice the radius.
    float height() const { return height_; }
    void SetHeight(float height);
    // The local axis the capsule lies along: 0 x, 1 y, 2 z.
    int direction() const { return direction_; }
    void SetDirection(int direction);

    bool IntersectRay(const detail::ShapePose& pose, const Vector3& origin, const Vector3& direction,
                      float maxDistance, float& distance, Vector3& normal) const override;
    Vector3 NearestPoint(const detail::ShapePose& pose, const Vector3& point) const override;
    detail::ShapeBuild BuildShape(const Vector3& scale) const override;

private:
    struct Dimensions {
        float radius;
        float halfSegment; // from the centre to each cap's centre
    };
    Dimensions Scaled(const Vector3& scale) const;
    Vector3 center_{0.0f, 0.0f, 0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace engine
