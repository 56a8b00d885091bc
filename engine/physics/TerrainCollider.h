#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// A height-field collider. The terrain spans `size.x` by `size.z` from its object's position along the
// local x and z axes; `resolution` samples per side, stored row by row along z, each a fraction 0..1
// of `size.y`. Its surface is one-sided for ray casts (hit from above).
class TerrainCollider : public Collider {
public:
    TerrainCollider() = default;
    // A terrain from its samples (see SetHeights).
    TerrainCollider(int resolution, const Vector3& size, std::vector<float> heights);

    // Replaces the height field. Bad data (fewer than 2 samples per side, a wrong count of samples) is
    // logged and leaves a flat terrain of `size`.
    void SetHeights(int resolution, const Vector3& size, std::vector<float> heights);
    // Samples per side.
    int resolution() const { return resolution_; }
    // Width (x), highest height (y) and length (z) before the transform's scale.
    const Vector3& size() const { return size_; }
    // The samples, row by row along z, each 0..1 of size().y.
    const std::vector<float>& heights() const { return heights_; }

    detail::ShapeBuild BuildShape(const Vector3& scale) const override;

private:
    int resolution_ = 2;
    Vector3 size_{1.0f, 1.0f, 1.0f};
    std::vector<float> heights_ = std::vector<float>(4, 0.0f);
};

} // namespace engine
