/*
 * Picks random start points for rays that look for the ground under a wander area. The member
 * method feeds the component's own shape and sizes into the static one, which needs no component
 * and can serve an area described by plain values.
 */
#include "ai/AIWanderArea.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

namespace KorvelScripts {

namespace {
// The ground rays start this high above the area.
constexpr float kRayHeight = 500.0f;
} // namespace

engine::Vector3 AIWanderArea::GetWanderRayShootPoint() {
    areaCenterPosition = transform()->position();
    return RayShootPoint(enmAreaShape, areaCenterPosition, areaRange, areaRangeSquare);
}

engine::Vector3 AIWanderArea::RayShootPoint(EnmAreaShapes shape, const engine::Vector3& centre, float range,
                                            const engine::Vector3& rangeSquare) {
    switch (shape) {
    case EnmAreaShapes::Square:
        // With half extents of 10 and a centre at (100, 0, 50), x falls in 90 to 110, z in 40 to
        // 60, and y is 500.
        return centre + engine::Vector3(engine::Random::Range(-rangeSquare.x, rangeSquare.x), kRayHeight,
                                        engine::Random::Range(-rangeSquare.z, rangeSquare.z));
    case EnmAreaShapes::Circle: {
        engine::Vector2 u = engine::Random::insideUnitCircle();
        // The disc's second coordinate becomes z, because the area lies flat.
        return centre + engine::Vector3(u.x * range, kRayHeight, u.y * range);
    }
    case EnmAreaShapes::None:
        break;
    }
    return centre + engine::Vector3(0.0f, kRayHeight, 0.0f);
}

} // namespace KorvelScripts
