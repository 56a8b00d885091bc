#pragma once

#include "engine/assets/EnumNames.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture2D.h"

#include <vector>

namespace engine {

// What a camera does with its viewport before drawing.
enum class CameraClearFlags {
    Skybox = 1,     // the sky gradient (RenderSettings::skybox), or the background colour without one
    SolidColor = 2, // the background colour
    Depth = 3,      // keep the colours, clear depth: draws over the cameras before it
    Nothing = 4,    // keep colours and depth
};

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() {
        return {{"Skybox", 1}, {"SolidColor", 2}, {"Color", 2}, {"Depth", 3}, {"Nothing", 4}};
    }
};

// A view of the scene drawn into a part of the screen (or of a target texture). Cameras draw in order of
// depth (lowest first). View space looks along the object's +Z with X right and Y up (left-handed, like
// the world); screen points are in pixels from the bottom-left corner, and the z of a screen or viewport
// point is the distance in front of the camera along its forward axis.
class Camera : public Behaviour {
public:
    Camera() = default;

    // The camera tagged "MainCamera" that comes first (in creation order) among enabled cameras on active
    // objects; null when there is none.
    static Camera* main();
    // Every enabled camera on an active object, in creation order.
    static std::vector<Camera*> allCameras();
    // Their number.
    static int allCamerasCount();

    // Vertical field of view in degrees (limited to 1..179).
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // Distances of the near and far clip planes in front of the camera.
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance);
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float distance);
    // Draw order: lower depths draw first, so higher ones appear on top.
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // What the camera clears before drawing.
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    // Colour of SolidColor clears (and Skybox clears without a sky material).
    const Color& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
    // Layers the camera draws, one bit per layer (bit n for layer n); -1 draws every layer.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    // The part of the screen it draws into, normalized (0..1 from the bottom-left).
    const Rect& rect() const { return rect_; }
    void SetRect(const Rect& normalized);
    // That part in pixels.
    Rect pixelRect() const;
    // Width and height of the view in pixels, and their ratio.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // Draws into this texture instead of the screen (the GPU copy only: its CPU pixels are not updated).
    Texture2D* targetTexture() const { return targetTexture_.get(); }
    void SetTargetTexture(Texture2D* texture) { targetTexture_ = texture; }
    // Multiplies every colour the camera draws (white: no change); a tint such as an infrared view.
    const Color& colorFilter() const { return colorFilter_; }
    void SetColorFilter(const Color& color) { colorFilter_ = color; }

    // View space to clip space (OpenGL clip conventions, see Matrix4x4).
    Matrix4x4 projectionMatrix() const;
    // World space to view space (the inverse of the camera's position and rotation, scale ignored).
    Matrix4x4 worldToCameraMatrix() const;
    // View space to world space.
    Matrix4x4 cameraToWorldMatrix() const;

    // A ray from the near plane through a screen point (pixels; z is ignored).
    Ray ScreenPointToRay(const Vector3& position) const;
    // A ray from the near plane through a viewport point (0..1; z is ignored).
    Ray ViewportPointToRay(const Vector3& position) const;
    // A world point as a screen point: pixels, and z the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    // A world point as a viewport point: 0..1 across the view, and z the distance in front.
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    // The world point at a screen point, z units in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    // The world point at a viewport point, z units in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    // Between screen pixels and viewport coordinates (z kept).
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;

    // Joins and leaves the renderer's lists as the component is enabled and disabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    // Size of what the camera draws into: the target texture or the screen.
    Vector2 targetSize() const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.192f, 0.302f, 0.475f, 0.0f};
    int cullingMask_ = -1;
    Rect rect_{0, 0, 1, 1};
    Ref<Texture2D> targetTexture_;
    Color colorFilter_ = Color::white;
};

} // namespace engine
