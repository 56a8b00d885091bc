/*
 * Converts between screen points and the plane of a UI rectangle. The tests build on each other:
 * containment needs the local point, which needs the world point, which PointOnPlane finds either
 * along a camera ray or, when the UI service gives no ray, by treating world x and y as pixels. A
 * failed step returns false and leaves the caller's output untouched.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

const Canvas* RootOf(const RectTransform* rect) {
    const Canvas* canvas = rect->GetComponentInParent<Canvas>(true);
    return canvas != nullptr ? canvas->rootCanvas() : nullptr;
}

} // namespace

bool RectTransformUtility::PointOnPlane(const Matrix4x4& toWorld, const Canvas* rootCanvas,
                                        const Camera* camera, const Vector2& screenPoint,
                                        Vector3& worldPoint) {
    // The local origin is the rectangle's pivot, which lies in the plane.
    Vector3 origin = toWorld.MultiplyPoint3x4(Vector3::zero);
    // The plane's normal from its two axes, so a flattened z scale does not lose it.
    Vector3 normal =
        Vector3::Cross(toWorld.MultiplyVector(Vector3::right), toWorld.MultiplyVector(Vector3::up));
    // A zero scale on x or y collapses the plane to a line or point, leaving no normal to work
    // with.
    if (normal.sqrMagnitude() < 1e-12f) {
        return false;
    }
    normal = normal.normalized();
    Ray ray;
    if (UISystem::ScreenRay(rootCanvas, camera, screenPoint, ray)) {
        float facing = Vector3::Dot(normal, ray.direction);
        if (Mathf::Abs(facing) < 1e-6f) {
            return false;
        }
        // Distance along the ray to the plane, negative when the plane lies behind the start. A
        // ray from the origin along +z meets a plane at z 10 with normal (0,0,1) at 10 / 1 = 10.
        float distance = Vector3::Dot(normal, origin - ray.origin) / facing;
        if (distance < 0.0f) {
            return false;
        }
        worldPoint = ray.GetPoint(distance);
        return true;
    }
    // Screen space: world x and y are screen pixels; find the depth where the point meets the plane.
    if (Mathf::Abs(normal.z) < 1e-6f) {
        return false;
    }
    // Solves the plane equation for z, hence the test against a plane seen edge-on. An unturned
    // rectangle has normal (0,0,1), so the result is just origin.z.
    float z =
        origin.z - (normal.x * (screenPoint.x - origin.x) + normal.y * (screenPoint.y - origin.y)) / normal.z;
    worldPoint = {screenPoint.x, screenPoint.y, z};
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    if (rect == nullptr) {
        return false;
    }
    // Brings the Transform up to date before its matrix is read, so a changed parent size is taken
    // into account.
    rect->Sync();
    return PointOnPlane(rect->transform()->localToWorldMatrix(), RootOf(rect), camera, screenPoint,
                        worldPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) {
        return false;
    }
    Vector3 local = rect->transform()->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) {
        return false;
    }
    // The point and rect() are both in local space with the pivot at the origin, so a turned or
    // scaled rectangle needs no extra handling.
    return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const RectTransform* rect, const Vector3& worldPoint,
                                                 const Camera* camera) {
    // A null rectangle is allowed and passes on a null canvas.
    return UISystem::WorldToScreen(rect != nullptr ? RootOf(rect) : nullptr, worldPoint, camera);
}

} // namespace engine
