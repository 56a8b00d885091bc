#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
struct Matrix4x4;

// Conversions between screen pixels and UI rectangles. For rectangles on screen-space canvases the
// camera is not needed (and ignored); for world-space canvases the point is seen through `camera`,
// or the canvas's camera, or the main camera.
class RectTransformUtility {
public:
    // The screen point as a point in `rect`'s local space (on its plane); false when the plane
    // cannot be reached from that point.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    // The screen point as a world point on `rect`'s plane; false when the plane cannot be reached.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    // True when the screen point falls inside `rect` (edges at the minimum sides included).
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                             const Camera* camera = nullptr);
    // A world point below a UI rectangle's canvas as screen pixels.
    static Vector2 WorldToScreenPoint(const RectTransform* rect, const Vector3& worldPoint,
                                      const Camera* camera = nullptr);

    // Internal: the screen point on the plane of a rectangle whose local-to-world matrix is
    // `toWorld`, below `rootCanvas` (seen through `camera` for world-space canvases).
    static bool PointOnPlane(const Matrix4x4& toWorld, const Canvas* rootCanvas, const Camera* camera,
                             const Vector2& screenPoint, Vector3& worldPoint);
};

} // namespace engine
