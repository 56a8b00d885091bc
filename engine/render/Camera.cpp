/*
 * Turns a camera's lens settings, viewport rect and transform into matrices and into conversions
 * between world, viewport and screen points. Screen and viewport points convert through pixelRect;
 * viewport and world points convert through the half sizes of the view at distance 1 and the
 * camera's matrices. These results are worked out afresh on each call, so a moved object or
 * resized screen shows at once. The static lookups read the renderer's list, which OnEnable and
 * OnDisable keep up to date.
 */
#include "engine/render/Camera.h"

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

Camera* Camera::main() {
    for (Camera* camera : Renderer::Instance().cameras()) {
        if (camera->CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    return Renderer::Instance().cameras();
}

int Camera::allCamerasCount() {
    return static_cast<int>(Renderer::Instance().cameras().size());
}

void Camera::SetFieldOfView(float degrees) {
    fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
    // Stays above zero because a perspective projection cannot have its near plane at the camera.
    near_ = std::max(distance, 1e-4f);
}

void Camera::SetFarClipPlane(float distance) {
    far_ = std::max(distance, 2e-4f);
}

void Camera::SetRect(const Rect& normalized) {
    float x0 = std::clamp(normalized.xMin(), 0.0f, 1.0f);
    float y0 = std::clamp(normalized.yMin(), 0.0f, 1.0f);
    float x1 = std::clamp(normalized.xMax(), 0.0f, 1.0f);
    float y1 = std::clamp(normalized.yMax(), 0.0f, 1.0f);
    // A reversed rect, or one wholly outside, collapses to zero size and not a negative one: x
    // from 0.8 to 0.3 gives width 0.
    rect_ = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Vector2 Camera::targetSize() const {
    if (Texture2D* target = targetTexture_.get()) {
        return {static_cast<float>(target->width()), static_cast<float>(target->height())};
    }
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect Camera::pixelRect() const {
    Vector2 size = targetSize();
    return {rect_.x * size.x, rect_.y * size.y, rect_.width * size.x, rect_.height * size.y};
}

int Camera::pixelWidth() const {
    // At least 1 even for an empty rect, unlike pixelRect, which can be zero wide.
    return std::max(1, static_cast<int>(std::lround(pixelRect().width)));
}

int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(std::lround(pixelRect().height)));
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
    // The two setters don't check each other, so the order is enforced here: near 0.3 with far 0.1
    // uses 0.3003.
    float farPlane = std::max(far_, near_ * 1.001f);
    return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, farPlane);
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // Unit scale keeps distances in view space equal to world distances, even on a scaled object.
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return cameraToWorldMatrix().inverse();
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    Rect r = pixelRect();
    float w = std::max(r.width, 1e-6f);
    float h = std::max(r.height, 1e-6f);
    return {(position.x - r.x) / w, (position.y - r.y) / h, position.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    Rect r = pixelRect();
    return {r.x + position.x * r.width, r.y + position.y * r.height, position.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(position);
    float halfHeight = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    float halfWidth = halfHeight * aspect();
    // A point level with the camera has no projection; put it infinitely far off to its side.
    float z = std::abs(view.z) > 1e-7f ? view.z : 1e-7f;
    // With a 90 degree view, aspect 1 and a view point (1, 0, 2), x is 0.5 + 0.5 * 1 / 2 = 0.75.
    // Behind the camera z is negative and the position comes out mirrored, so callers must check
    // the returned z.
    return {0.5f + 0.5f * view.x / (z * halfWidth), 0.5f + 0.5f * view.y / (z * halfHeight), view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    float halfHeight = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    float halfWidth = halfHeight * aspect();
    float d = position.z;
    // Undoes WorldToViewportPoint: 0.75 at distance 2 gives (1.5 - 1) * 1 * 2 = 1 in the same
    // view.
    Vector3 view{(position.x * 2.0f - 1.0f) * halfWidth * d, (position.y * 2.0f - 1.0f) * halfHeight * d, d};
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
    Vector3 onNear = ViewportToWorldPoint({position.x, position.y, near_});
    // The near distance is above zero, so the two points differ and the direction is not null.
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

void Camera::OnEnable() {
    Renderer::Instance().Register(this);
}

void Camera::OnDisable() {
    // Existing can return null, and then there is no list to leave.
    if (Renderer* r = Renderer::Existing()) {
        r->Unregister(this);
    }
}

} // namespace engine
