/*
 * Keeps a square grid of height samples and builds a Bullet height field from it. SetHeights
 * replaces bad input, so BuildShape can count on at least 2 by 2 finite samples.
 */
#include "engine/physics/TerrainCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/ColliderEntry.h"
#include "engine/physics/OwnedShapes.h"
#include "engine/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

TerrainCollider::TerrainCollider(int resolution, const Vector3& size, std::vector<float> heights) {
    SetHeights(resolution, size, std::move(heights));
}

void TerrainCollider::SetHeights(int resolution, const Vector3& size, std::vector<float> heights) {
    size_ = detail::AbsScale(size);
    // The cast comes before the multiplication, so a large resolution does not overflow int.
    std::size_t expected = resolution >= 2 ? static_cast<std::size_t>(resolution) * resolution : 0;
    if (expected == 0 || heights.size() != expected) {
        Log::Warningf(
            "TerrainCollider on '{}': {} height sample(s) for resolution {}; the terrain stays flat", name(),
            heights.size(), resolution);
        resolution_ = 2;
        heights_.assign(4, 0.0f);
    } else {
        resolution_ = resolution;
        heights_ = std::move(heights);
        for (float& h : heights_) {
            if (!std::isfinite(h)) {
                h = 0.0f;
            }
        }
    }
    ShapeChanged();
}

detail::ShapeBuild TerrainCollider::BuildShape(const Vector3& scale) const {
    Vector3 s = Vector3::Scale(size_, detail::AbsScale(scale));
    auto data = std::make_unique<detail::HeightData>();
    data->heights.reserve(heights_.size());
    for (float h : heights_) {
        data->heights.push_back(h * s.y);
    }
    auto [lo, hi] = std::minmax_element(data->heights.begin(), data->heights.end());
    float minHeight = *lo;
    // A flat terrain would have equal bounds; this keeps a little thickness between them.
    float maxHeight = std::max(*hi, minHeight + 1e-3f);
    int n = resolution_;
    auto shape = std::make_unique<detail::OwnedHeightfieldShape>(n, n, std::move(data), minHeight, maxHeight);
    float step = static_cast<float>(n - 1);
    // There is one cell fewer than samples: 5 samples over a width of 100 stand 25 apart. The
    // heights already carry s.y, so y stays 1.
    shape->setLocalScaling(btVector3(std::max(s.x, 1e-4f) / step, 1.0f, std::max(s.z, 1e-4f) / step));
    shape->buildAccelerator();
    // Bullet centres a height field on the middle of its bounds, so this offset brings the corner
    // sample back to the object's position.
    return {std::move(shape), Vector3(s.x * 0.5f, (minHeight + maxHeight) * 0.5f, s.z * 0.5f)};
}

} // namespace engine
