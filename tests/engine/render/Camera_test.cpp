/*
 * Checks a camera's conversions between world, viewport and screen positions and rays, its
 * matrices, the limits its setters apply, and the choice of the main camera. The fixture moves and
 * turns the camera so that mixing up world and camera axes would show, and many expected values
 * are built from the transform's own directions. Screen and viewport points carry the distance in
 * front of the camera as z. Results are compared with small tolerances where they pass through
 * floating-point maths.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// A camera somewhere off the origin, turned, on the default 1280x720 screen.
class CameraMaths : public hunt::test::EngineFixture {
protected:
    CameraMaths() {
        // The expected pixel values rest on this size, such as (640, 360) for the centre.
        Screen::SetSize(1280, 720);
        GameObject* go = GameObject::Create("Main Camera");
        go->transform()->SetPosition({3, 2, -5});
        go->transform()->SetRotation(Quaternion::Euler(20, 35, 0));
        camera_ = go->AddComponent<Camera>();
    }
    Camera* camera_ = nullptr;
};

} // namespace

TEST_F(CameraMaths, ScreenPointToRayThroughTheCentreIsForward) {
    Ray ray = camera_->ScreenPointToRay({640, 360, 0});
    Vector3 forward = camera_->transform()->forward();
    EXPECT_TRUE(Near(ray.direction, forward));
    EXPECT_TRUE(Near(ray.origin, camera_->transform()->position() + forward * camera_->nearClipPlane()))
        << "the ray starts on the near plane";
    // The same through the viewport's centre.
    EXPECT_TRUE(Near(camera_->ViewportPointToRay({0.5f, 0.5f, 0}).direction, forward));
}

TEST_F(CameraMaths, WorldToScreenPointOfAPointAheadIsTheCentre) {
    // The 25 units ahead come back unchanged as z, so z is a distance in world units and not a
    // depth between 0 and 1.
    Vector3 ahead = camera_->transform()->position() + camera_->transform()->forward() * 25.0f;
    EXPECT_TRUE(Near(camera_->WorldToScreenPoint(ahead), {640, 360, 25}, 1e-3f));
    EXPECT_TRUE(Near(camera_->WorldToViewportPoint(ahead), {0.5f, 0.5f, 25}, 1e-5f));
}

TEST_F(CameraMaths, ScreenEdgesFollowTheVerticalFieldOfView) {
    // Half of 90 degrees has a tangent of 1, so the view reaches as far up as it does ahead, which
    // keeps the expected points simple.
    camera_->SetFieldOfView(90);
    Transform* t = camera_->transform();
    // At distance 10 a 90 degree view reaches 10 up and 10 * aspect to the right.
    Vector3 topRight =
        t->position() + t->forward() * 10 + t->up() * 10 + t->right() * (10 * 1280.0f / 720.0f);
    EXPECT_TRUE(Near(camera_->WorldToScreenPoint(topRight), {1280, 720, 10}, 1e-2f));
    // Screen coordinates start at the bottom left, so (0, 0) leads down and to the left while
    // (1280, 720) above was the top right.
    Ray corner = camera_->ScreenPointToRay({0, 0, 0});
    Vector3 expected = (t->forward() - t->up() - t->right() * (1280.0f / 720.0f)).normalized();
    EXPECT_TRUE(Near(corner.direction, expected));
}

TEST_F(CameraMaths, ScreenAndWorldPointsRoundTrip) {
    // The rect is in fractions of the screen: x = 0.5 * 1280 = 640 and y = 0.25 * 720 = 180, with
    // a size of 640 by 360.
    camera_->SetRect(Rect(0.5f, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(camera_->pixelRect(), Rect(640, 180, 640, 360));
    EXPECT_EQ(camera_->pixelWidth(), 640);
    EXPECT_FLOAT_EQ(camera_->aspect(), 640.0f / 360.0f);
    // (100, 100) lies outside the camera's rectangle, so the conversions have to carry on past its
    // edges rather than clamp.
    const Vector3 screens[] = {{640, 180, 1}, {1280, 540, 50}, {900, 300, 7.5f}, {100, 100, 3}};
    for (const Vector3& s : screens) {
        Vector3 world = camera_->ScreenToWorldPoint(s);
        EXPECT_TRUE(Near(camera_->WorldToScreenPoint(world), s, 2e-3f)) << s.x << "," << s.y << "," << s.z;
    }
    // A viewport's corner lies at the viewport rect's corner on the screen.
    EXPECT_TRUE(Near(camera_->ViewportToScreenPoint({0, 0, 4}), {640, 180, 4}));
    EXPECT_TRUE(Near(camera_->ScreenToViewportPoint({1280, 540, 4}), {1, 1, 4}));
}

TEST_F(CameraMaths, ProjectionMatrixAgreesWithViewportPoints) {
    // The world-to-camera matrix stands on the right because it has to act on the point first.
    Matrix4x4 viewProjection = camera_->projectionMatrix() * camera_->worldToCameraMatrix();
    const Vector3 points[] = {{0, 0, 0}, {10, 5, 20}, {-4, 1, 8}};
    for (const Vector3& p : points) {
        Vector4 clip = viewProjection * Vector4(p.x, p.y, p.z, 1.0f);
        Vector3 viewport = camera_->WorldToViewportPoint(p);
        ASSERT_GT(clip.w, 0.0f) << "test points are in front of the camera";
        // After division by w the visible range is -1 to 1; halving it and adding 0.5 gives the
        // viewport's 0 to 1.
        EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f);
        EXPECT_NEAR(clip.w, viewport.z, 1e-4f) << "clip w is the distance in front";
    }
    // The near and far planes land on -1 and +1 in depth.
    Vector3 nearPoint = camera_->ViewportToWorldPoint({0.5f, 0.5f, camera_->nearClipPlane()});
    Vector4 clip = viewProjection * Vector4(nearPoint.x, nearPoint.y, nearPoint.z, 1.0f);
    EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-3f);
    // The camera's own origin, taken back to world space, must be where its transform stands.
    EXPECT_TRUE(Near(camera_->cameraToWorldMatrix().MultiplyPoint3x4(Vector3::zero),
                     camera_->transform()->position()));
}

TEST_F(CameraMaths, PointsBehindTheCameraHaveNegativeDepth) {
    Vector3 behind = camera_->transform()->position() - camera_->transform()->forward() * 5.0f;
    // x and y alone would not tell a point behind the camera from one ahead; the sign of z does.
    EXPECT_NEAR(camera_->WorldToScreenPoint(behind).z, -5.0f, 1e-4f);
}

TEST_F(CameraMaths, TargetTextureSetsThePixelSize) {
    Texture2D target(256, 128);
    camera_->SetTargetTexture(&target);
    EXPECT_EQ(camera_->pixelWidth(), 256);
    EXPECT_EQ(camera_->pixelHeight(), 128);
    EXPECT_FLOAT_EQ(camera_->aspect(), 2.0f);
    // Returns the camera to the screen's size, and does so while the local texture still exists,
    // as the camera outlives it.
    camera_->SetTargetTexture(nullptr);
    EXPECT_EQ(camera_->pixelWidth(), 1280);
}

TEST_F(CameraMaths, SettersKeepValuesUsable) {
    // Limited to 179, because at 180 degrees the tangent of the half angle has no finite value.
    camera_->SetFieldOfView(500);
    EXPECT_FLOAT_EQ(camera_->fieldOfView(), 179);
    camera_->SetNearClipPlane(-1);
    EXPECT_GT(camera_->nearClipPlane(), 0);
    // The rect is cut to the unit square: x from -1 to 4 becomes 0 to 1, and y from 0.5 to 5.5
    // becomes 0.5 to 1.
    camera_->SetRect(Rect(-1, 0.5f, 5, 5));
    EXPECT_EQ(camera_->rect(), Rect(0, 0.5f, 1, 0.5f));
}

using CameraRegistry = hunt::test::EngineFixture;

TEST_F(CameraRegistry, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto make = [](const char* name, bool tagged) {
        GameObject* go = GameObject::Create(name);
        if (tagged) {
            go->SetTag("MainCamera");
        }
        return go->AddComponent<Camera>();
    };
    // Created before the tagged cameras, so that merely being first is shown not to be enough.
    Camera* untagged = make("Untagged", false);
    Camera* first = make("First", true);
    Camera* second = make("Second", true);
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCamerasCount(), 3);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, first, second}));

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first) << "creation order decides, not the order of enabling";

    // The camera component stays enabled here; its inactive object is what rules it out.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    Object::DestroyImmediate(second->gameObject());
    // The untagged camera is still enabled but does not stand in as main, so callers must be ready
    // for null.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{untagged});
}
