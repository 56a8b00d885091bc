#pragma once

#include "ai/EnmAreaShapes.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace KorvelScripts {

// A wander area that several creatures share; the component's position is the area's centre.
class AIWanderArea : public engine::Behaviour {
public:
    // Circle or square; None draws every ray at the centre.
    EnmAreaShapes enmAreaShape = EnmAreaShapes::None;
    // The centre, refreshed from the component's position whenever a point is drawn.
    engine::Vector3 areaCenterPosition;
    // Radius of the circle.
    float areaRange = 10.0f;
    // Half extents of the square (x and z used).
    engine::Vector3 areaRangeSquare{10.0f, 1.0f, 10.0f};
    // Colour of the area in editor drawings.
    engine::Color areaRangeColor = engine::Color::white;

    // Where the next ground ray starts: a random point of the area, 500 units above it.
    engine::Vector3 GetWanderRayShootPoint();
    // The area's shape.
    EnmAreaShapes EnmAreaShape() const { return enmAreaShape; }

    // The ray start over a random point of an area of `shape` around `centre` (None: the centre).
    static engine::Vector3 RayShootPoint(EnmAreaShapes shape, const engine::Vector3& centre, float range,
                                         const engine::Vector3& rangeSquare);
};

} // namespace KorvelScripts
