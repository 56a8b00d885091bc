/*
 * Exercises four small transform components by stepping a test engine through frames or simulated
 * seconds and reading back the transforms. Follower, RotateGo and LookAtCamera do their work while
 * time advances, so each of their tests sets the fields first and then runs the engine. The
 * waypoint test calls its method directly and needs no frame.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/Follower.h"
#include "framework/LookAtCamera.h"
#include "framework/RotateGo.h"
#include "framework/Waypoint.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace KorvelScripts;
using engine::GameObject;
using engine::Vector3;

using TransformHelpersTest = hunt::test::EngineFixture;

TEST_F(TransformHelpersTest, AFollowerOfYawKeepsItsOwnPitchAndRoll) {
    GameObject* target = GameObject::Create("Target");
    GameObject* go = GameObject::Create("Follower");
    go->transform()->SetEulerAngles({20.0f, 0.0f, 5.0f});
    auto* follower = go->AddComponent<Follower>();
    follower->target = target->transform();
    follower->followRotationY = true;
    // After this frame rotateX holds the pitch of 20 that the object had before the component was
    // added.
    Frames(1);
    EXPECT_NEAR(follower->rotateX, 20.0f, 0.01f);
    for (float yaw : {30.0f, 135.0f, 270.0f}) {
        // The target's pitch of 60 and roll of 10 differ from the follower's 20 and 5, so copying
        // the whole rotation would fail here.
        target->transform()->SetEulerAngles({60.0f, yaw, 10.0f});
        Frames(1);
        Vector3 own = go->transform()->eulerAngles();
        EXPECT_NEAR(own.x, 20.0f, 0.05f) << yaw;
        EXPECT_NEAR(own.y, yaw, 0.05f);
        EXPECT_NEAR(own.z, 5.0f, 0.05f);
    }
}

TEST_F(TransformHelpersTest, RotateGoTurnsAtItsSpeedAboutItsAxis) {
    GameObject* go = GameObject::Create("Turner");
    auto* turner = go->AddComponent<RotateGo>();
    turner->rotationSpeed = 30.0f;
    Seconds(1.0f);
    EXPECT_NEAR(go->transform()->eulerAngles().y, 30.0f, 1.0f);
    // At 30 degrees a second the first second ends near 30. A turner that ignored the switch would
    // read about 60 after the next one.
    turner->autoRotate = false;
    Seconds(1.0f);
    EXPECT_NEAR(go->transform()->eulerAngles().y, 30.0f, 1.0f);
}

TEST_F(TransformHelpersTest, ABillboardFacesTheMainCamera) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    GameObject* board = GameObject::Create("Board");
    board->AddComponent<LookAtCamera>();
    Frames(2);
    Vector3 forward = board->transform()->forward();
    EXPECT_NEAR(forward.z, -1.0f, 0.01f);
    camera->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(board->transform()->forward().x, 1.0f, 0.01f);
}

TEST_F(TransformHelpersTest, AWaypointPicksAPointAcrossItsWidth) {
    GameObject* go = GameObject::Create("Waypoint");
    go->transform()->SetPosition({5.0f, 0.0f, 5.0f});
    go->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    auto* waypoint = go->AddComponent<Waypoint>();
    waypoint->width = 0.0f;
    EXPECT_TRUE(waypoint->GetPosition() == Vector3(5.0f, 0.0f, 5.0f));
    waypoint->width = 4.0f;
    // Width 4 allows 2 units to either side, so z may lie from 3 to 7 while x stays at 5.
    for (int i = 0; i < 20; ++i) {
        Vector3 p = waypoint->GetPosition();
        EXPECT_NEAR(p.x, 5.0f, 0.001f) << "right is along -z here";
        EXPECT_LE(std::abs(p.z - 5.0f), 2.0f + 1e-4f);
    }
}

} // namespace
