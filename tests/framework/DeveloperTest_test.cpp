/*
 * Checks the developers' try-out components by the lines they log and by how far their objects
 * move over simulated time. Build sets the debug flag and then lays out the same objects each
 * time, so the debug tests and the release test differ in that flag alone. Most effects need a
 * frame to start, which is why tests run one before they take a starting position or a listener
 * count. The last test stands apart: it skips Build and reads values from two loaded assets.
 */
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "framework/CallbackTest.h"
#include "framework/CallerTest.h"
#include "framework/ExtendedClassTest.h"
#include "framework/ExtendedGenericTest.h"
#include "framework/zzTest.h"
#include "framework/zzzTest.h"
#include "tests/framework/FrameworkFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Log;
using engine::LogLevel;
using engine::Vector3;
using namespace KorvelScripts;

// The developers' try-out components in a debug build, or carried inert by a release build.
class DeveloperTestTest : public hunt::test::FrameworkFixture {
protected:
    ~DeveloperTestTest() override { Log::SetDebugBuild(debugBuild_); }

    void Build(bool debug) {
        // The flag comes before the components, so whatever they read while being added is already
        // this test's value.
        Log::SetDebugBuild(debug);
        callback_ = GameObject::Create("Callback")->AddComponent<CallbackTest>();
        caller_ = GameObject::Create("Caller")->AddComponent<CallerTest>();
        caller_->callbackTest = callback_;
        GameObject* body = GameObject::Create("Body");
        body->AddComponent<engine::BoxCollider>();
        auto* rigidbody = body->AddComponent<engine::Rigidbody>();
        // Forces such as gravity do not drive a kinematic body, so the distance measured later
        // comes from the try-out component.
        rigidbody->SetIsKinematic(true);
        body->AddComponent<zzTest>();
        body_ = body->transform();
        GameObject* walker = GameObject::Create("Walker");
        // Ten units to the side of the body, so the two do not meet while both travel along z.
        walker->transform()->SetPosition({10.0f, 1.0f, 0.0f});
        walker->AddComponent<engine::CharacterController>();
        walker->AddComponent<zzTest>();
        walker_ = walker->transform();
        target_ = GameObject::Create("Target")->transform();
        sceneTest_ = GameObject::Create("Scenes")->AddComponent<zzzTest>();
        sceneTest_->Target = target_;
        sceneTest_->SceneIndex = 0;
    }

    // Read while the fixture is being constructed, before a test can call Build. The destructor
    // puts this value back, because the flag is global and would otherwise carry over into later
    // tests.
    bool debugBuild_ = Log::isDebugBuild();
    CallbackTest* callback_ = nullptr;
    CallerTest* caller_ = nullptr;
    engine::Transform* body_ = nullptr;
    engine::Transform* walker_ = nullptr;
    engine::Transform* target_ = nullptr;
    zzzTest* sceneTest_ = nullptr;
};

TEST_F(DeveloperTestTest, CallbacksComeTenSecondsInThenFiveSecondsLater) {
    Build(true);
    // The checks fall at 9.9, 10.1 and 15.1 s, on either side of the first call and just after the
    // second. The last line makes sure that the first call did not repeat in between.
    Seconds(9.9f);
    EXPECT_FALSE(log_.Contains("----------------------DelCall()"));
    Seconds(0.2f);
    EXPECT_EQ(log_.Count(LogLevel::Info, "----------------------DelCall()"), 1);
    EXPECT_FALSE(log_.Contains("----------------------ActionCall()"));
    Seconds(5.0f);
    EXPECT_EQ(log_.Count(LogLevel::Info, "----------------------ActionCall()"), 1);
    EXPECT_EQ(log_.Count(LogLevel::Info, "----------------------DelCall()"), 1);
}

TEST_F(DeveloperTestTest, ACallerThatGoesTakesItsSharedCallBack) {
    Build(true);
    Frames(1);
    // Counted after a frame, when the caller has already added its listener. The list is static
    // and may hold others, so the test compares with this number and not with zero.
    const int before = CallbackTest::ActionCallbackFunction().listenerCount();
    GameObject::Destroy(caller_->gameObject());
    Frames(1);
    EXPECT_EQ(CallbackTest::ActionCallbackFunction().listenerCount(), before - 1);
    // Sixteen seconds pass both due times, 10 and 15 s, so silence means the calls were dropped
    // and not merely still waiting.
    Seconds(16.0f);
    EXPECT_FALSE(log_.Contains("----------------------ActionCall()"));
    EXPECT_FALSE(log_.Contains("----------------------DelCall()")) << "its own call goes with it";
}

TEST_F(DeveloperTestTest, MovementTriesPushTheBodyForwardAndTheControllerForwardAndUp) {
    Build(true);
    Frames(1);
    const Vector3 bodyFrom = body_->position();
    const Vector3 walkerFrom = walker_->position();
    Seconds(1.0f);
    EXPECT_NEAR(body_->position().z - bodyFrom.z, 10.0f, 0.5f) << "speed 10 along forward";
    EXPECT_GT(walker_->position().z - walkerFrom.z, 9.0f);
    // The climb depends on the number of frames and not on time, so only a lower bound is checked:
    // more than ten frames at 10 units each.
    EXPECT_GT(walker_->position().y - walkerFrom.y, 100.0f) << "10 units up every frame";
}

TEST_F(DeveloperTestTest, TheOKeyLogsSceneIndexesAndTheWorkerMovesItsTarget) {
    Build(true);
    Frames(1);
    engine::Input::PressKey(engine::KeyCode::O);
    Frames(2);
    EXPECT_EQ(log_.Count(LogLevel::Info, "SceneIndex:  0 = "), 3);
    ASSERT_TRUE(sceneTest_->thread01) << "made at the first frame";
    // Called directly from the test, so its log line and the target's move of one unit along z can
    // be checked without waiting.
    sceneTest_->thread01();
    EXPECT_TRUE(log_.Contains("ManagedThreadId:  "));
    EXPECT_EQ(target_->position(), Vector3(0, 0, 1));
    sceneTest_->Msg(7);
    EXPECT_TRUE(log_.Contains("7"));
}

TEST_F(DeveloperTestTest, AReleaseBuildCarriesThemInert) {
    Build(false);
    Frames(1);
    const Vector3 bodyFrom = body_->position();
    const Vector3 walkerFrom = walker_->position();
    engine::Input::PressKey(engine::KeyCode::O);
    // Long enough for both delayed calls, at 10 and 15 s, to have come in a debug build.
    Seconds(16.0f);
    EXPECT_EQ(body_->position(), bodyFrom);
    EXPECT_EQ(walker_->position(), walkerFrom);
    EXPECT_FALSE(log_.Contains("----------------------DelCall()"));
    EXPECT_FALSE(log_.Contains("----------------------ActionCall()"));
    EXPECT_FALSE(log_.Contains("SceneIndex:"));
    EXPECT_FALSE(sceneTest_->thread01);
    EXPECT_FALSE(callback_->enabled());
}

TEST_F(DeveloperTestTest, TheLayoutTryOutsLoadTheirPoints) {
    auto* nested = engine::Resources::Load<ExtendedClassTest>("ExtendedClassTest");
    ASSERT_NE(nested, nullptr);
    // The size is asserted, not just expected, because the next line indexes the list and must not
    // run on a shorter one.
    ASSERT_EQ(nested->root.Points.size(), 3u);
    EXPECT_FLOAT_EQ(nested->root.Points[1].y, 0.5f);
    auto* generic = engine::Resources::Load<ExtendedGenericTest>("ExtendedGenericTest");
    ASSERT_NE(generic, nullptr);
    ASSERT_EQ(generic->root.Items.size(), 2u);
    EXPECT_FLOAT_EQ(generic->root.Items[1].x, 3.0f);
}

} // namespace
