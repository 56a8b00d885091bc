/*
 * Runs the older walking controller on flat ground and measures the body's movement over a known
 * number of frames. Input comes from simulated axes, while the tests set the controller's public
 * fields directly to choose a state such as falling, climbing or wounded. Expected values follow
 * from its per-frame sums, so they depend on a steady 60 frames a second.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "player/playercontroller.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector3;

// The older controller standing on flat ground, the main camera on it.
class OlderControllerTest : public hunt::test::EngineFixture {
protected:
    // The ground box is 1 high and centred at -0.5, which puts its top at y = 0. Passing false to
    // SetParent keeps the camera's local pose, so it sits at the walker's origin and its local
    // height can be tested alone.
    OlderControllerTest() {
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
        body_ = GameObject::Create("Walker");
        body_->transform()->SetPosition({0.0f, 1.2f, 0.0f});
        body_->AddComponent<engine::CharacterController>();
        walker_ = body_->AddComponent<playercontroller>();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->transform()->SetParent(body_->transform(), false);
        camera_ = camera->transform();
    }

    GameObject* body_;
    playercontroller* walker_;
    engine::Transform* camera_;
};

TEST_F(OlderControllerTest, WalksInWorldAxesFromTheTouchAxesAtItsNormalSpeed) {
    struct Case {
        float h, v;
        Vector3 heading;
    };
    // The diagonal case expects the same speed as the straight ones: full input on both axes must
    // not walk 1.41 times as fast.
    const Case cases[] = {
        {0, 1, {0, 0, 1}}, {1, 0, {1, 0, 0}}, {-1, 0, {-1, 0, 0}}, {1, 1, {0.7071f, 0, 0.7071f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << "," << c.v);
        body_->transform()->SetPosition({0.0f, 1.2f, 0.0f});
        Input::SimulateAxis("Horizontal", c.h);
        Input::SimulateAxis("Vertical", c.v);
        // Lets the walker settle first, so that the next second measures steady walking and its
        // distance equals the speed.
        Seconds(0.5f);
        const Vector3 from = body_->transform()->position();
        Seconds(1.0f);
        Vector3 step = body_->transform()->position() - from;
        // Height is left out: settling on the ground is not part of the walk.
        step.y = 0.0f;
        EXPECT_NEAR(step.magnitude(), walker_->normalspeed, 0.15f);
        EXPECT_NEAR(Vector3::Dot(step.normalized(), c.heading), 1.0f, 1e-3f);
    }
    Input::SimulateAxis("Horizontal", 0.0f);
    Input::SimulateAxis("Vertical", 0.0f);
    Frames(2);
    const Vector3 rest = body_->transform()->position();
    Seconds(0.5f);
    EXPECT_NEAR((body_->transform()->position() - rest).magnitude(), 0.0f, 1e-3f) << "no input, no walk";
}

TEST_F(OlderControllerTest, FallsUnderGravityOntoTheGroundWithOrWithoutInput) {
    for (bool responds : {true, false}) {
        SCOPED_TRACE(responds);
        body_->transform()->SetPosition({0.0f, 6.0f, 0.0f});
        // Clears the fall speed of the previous round, which would otherwise add to this drop.
        walker_->moveDirection = Vector3::zero;
        walker_->respondstoInput = responds;
        // Held in both rounds, so standing still in the second can only come from respondstoInput.
        Input::SimulateAxis("Vertical", 1.0f);
        Frames(20);
        // Gravity 20 added to the fall speed each frame: 20 x dt^2 x n(n + 1) / 2 after n frames.
        const float dt = 1.0f / 60.0f;
        // With n = 20 the drop is 20 x 210 / 3600, about 1.17, so the body should be near 4.83.
        EXPECT_NEAR(body_->transform()->position().y, 6.0f - 20.0f * dt * dt * 20.0f * 21.0f / 2.0f, 0.02f);
        Seconds(2.0f);
        const float standing = body_->transform()->position().y;
        EXPECT_LT(standing, 1.3f) << "landed";
        EXPECT_GT(standing, 0.5f) << "on the ground, not through it";
        const float z = body_->transform()->position().z;
        if (responds) {
            EXPECT_GT(z, 4.0f);
        } else {
            EXPECT_NEAR(z, 0.0f, 1e-3f) << "without input response it does not walk";
        }
        body_->transform()->SetPosition({0.0f, 1.2f, 0.0f});
    }
}

TEST_F(OlderControllerTest, OnALadderOffTheGroundItKeepsItsVelocity) {
    body_->transform()->SetPosition({0.0f, 20.0f, 0.0f});
    walker_->climbladder = true;
    // One unit a second upwards: from 20 to 21 in the second below. Gravity or the held forward
    // axis would change this vector.
    walker_->moveDirection = {0.0f, 1.0f, 0.0f};
    Input::SimulateAxis("Vertical", 1.0f);
    Seconds(1.0f);
    EXPECT_EQ(walker_->moveDirection, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(body_->transform()->position().y, 21.0f, 0.05f);
}

TEST_F(OlderControllerTest, EasesTheCameraHeightAndRegeneratesHitPoints) {
    walker_->cameranextposition = 0.8f;
    camera_->SetLocalPosition({0.2f, 0.0f, 0.3f});
    walker_->hitpoints = 500.0f;
    // With a gap of 0.8 this comes to about 0.787; the small rest is never closed in one step.
    Seconds(1.0f);
    // 4 x dt of the gap per frame: after 60 frames 1 - (1 - 4/60)^60 of the way.
    EXPECT_NEAR(camera_->localPosition().y, 0.8f * (1.0f - std::pow(1.0f - 4.0f / 60.0f, 60.0f)), 1e-3f);
    EXPECT_FLOAT_EQ(camera_->localPosition().x, 0.2f);
    EXPECT_FLOAT_EQ(camera_->localPosition().z, 0.3f);
    // 100 points in one second; the margin of 2 covers about one frame's gain.
    EXPECT_NEAR(walker_->hitpoints, 600.0f, 2.0f);
    Seconds(5.0f);
    EXPECT_GE(walker_->hitpoints, walker_->maxhitpoints);
    // Full health may be overshot, but by less than two frames' gain, as regen / 30 is twice regen
    // / 60.
    EXPECT_LT(walker_->hitpoints, walker_->maxhitpoints + walker_->regen / 30.0f) << "stops once full";
}

} // namespace
