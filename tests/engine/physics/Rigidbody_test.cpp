/*
 * Builds small scenes of boxes and spheres, advances them by a fixed number of physics steps, and
 * compares the resulting transforms and body velocities with hand-worked mechanics. Forces,
 * torques and velocities are set on the body first and mostly read back after stepping, since the
 * step is what carries them into the transform. Gravity is set through static calls on Physics
 * rather than on a body, so tests that need a force or a velocity on its own set it to zero before
 * they step. Tolerances leave room for the error of stepwise integration and of contact solving.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Time is counted in steps here: 50 steps make one second and 10 make 0.2 s, and the expected
// distances and angles are worked out from that.
class Bodies : public hunt::test::EngineFixture {
protected:
    // Physics steps of 0.02 s, one per frame.
    void Steps(int count) { Frames(count, 0.02f); }

    // The position is set before the body is added, so the body starts out at the right place. The
    // size is the full edge length, not half of it: a crate of size 1 rests on a floor at 0 with
    // its centre at 0.5.
    GameObject* Crate(const Vector3& position, float size = 1.0f) {
        GameObject* go = GameObject::Create("crate");
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>(Vector3(size, size, size));
        go->AddComponent<Rigidbody>();
        return go;
    }
    // Gets no Rigidbody, so it stays put and holds up what lands on it. The slab is 1 thick, hence
    // the centre half a unit below the wanted top: top 0 gives a centre at -0.5 and a slab from -1
    // to 0.
    GameObject* Floor(float top = 0.0f) {
        GameObject* go = GameObject::Create("floor");
        go->transform()->SetPosition({0, top - 0.5f, 0});
        go->AddComponent<BoxCollider>(Vector3(20, 1, 20));
        return go;
    }
};

} // namespace

TEST_F(Bodies, AFreeBodyFallsHalfGTSquared) {
    GameObject* crate = Crate({0, 100, 0});
    Steps(50); // one second
    float fallen = 100.0f - crate->transform()->position().y;
    // The exact fall is 4.905. An integrator that updates velocity before position gives 9.81 *
    // 0.02 * 0.02 * (1 + 2 + ... + 50), about 5.003, which is 2% too far, so the margin is 3%.
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 1.0f, 0.5f * 9.81f * 0.03f);
    EXPECT_NEAR(crate->GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(crate->transform()->position().x, 0.0f, 1e-5f);
}

TEST_F(Bodies, GravityIsSettableAndUseGravityTurnsItOff) {
    Physics::SetGravity({0, -2, 0});
    EXPECT_EQ(Physics::gravity(), Vector3(0, -2, 0));
    GameObject* slow = Crate({0, 100, 0});
    GameObject* floating = Crate({5, 100, 0});
    floating->GetComponent<Rigidbody>()->SetUseGravity(false);
    Steps(50);
    // Half of 2 times one second squared is 1. The floating crate stands 5 to the side, so the two
    // cannot touch and its height can be compared without a margin.
    EXPECT_NEAR(100.0f - slow->transform()->position().y, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(floating->transform()->position().y, 100.0f);
}

TEST_F(Bodies, ABoxComesToRestOnABox) {
    Floor();
    GameObject* crate = Crate({0, 3, 0});
    auto* body = crate->GetComponent<Rigidbody>();
    // The crate's underside starts 2.5 above the floor and lands after roughly 0.7 s, so four
    // seconds leave ample time for it to settle.
    Steps(200);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_LT(body->velocity().magnitude(), 0.05f);
    // Sleep sets in only after a body has been still for a while, so three more seconds pass
    // before it is checked. Waking is checked without a step, so it has to show at once.
    Steps(150);
    EXPECT_TRUE(body->IsSleeping()) << "a body at rest goes to sleep";
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(Bodies, ForceModesChangeTheVelocityAsTheyShould) {
    Physics::SetGravity(Vector3::zero);
    struct Case {
        ForceMode mode;
        float expected; // velocity after one step of a 2 kg body pushed by 10 along x
    };
    // Force and Acceleration act over the 0.02 s step, the other two at once; Force and Impulse
    // are divided by the mass, the other two are not. That gives 0.1, 0.2, 5 and 10.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        GameObject* crate = Crate({0, 0, 0});
        auto* body = crate->GetComponent<Rigidbody>();
        body->SetMass(2.0f);
        body->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-3f) << static_cast<int>(c.mode);
        // The next case puts its crate at the same spot, so this one must be gone at once or the
        // two would overlap and push each other.
        Object::DestroyImmediate(crate);
    }
}

TEST_F(Bodies, RelativeForcesAndTorquesFollowTheBodysAxes) {
    Physics::SetGravity(Vector3::zero);
    GameObject* crate = Crate({0, 0, 0});
    // A yaw of 90 degrees turns the local forward axis, z, onto world x, so a force wrongly
    // applied along world axes would show up in z instead.
    crate->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* body = crate->GetComponent<Rigidbody>();
    // With angular drag left on, the spin would decay and neither the 2 rad/s nor the angle turned
    // would come out as computed.
    body->SetAngularDrag(0.0f);
    body->AddRelativeForce(Vector3::forward * 4.0f, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, 4.0f, 1e-3f) << "the body's forward is the world's right";
    body->AddTorque({0, 2, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(body->angularVelocity().y, 2.0f, 1e-3f);
    // Ten steps at 2 rad/s make 0.4 rad, about 22.9 degrees. The yaw is read first because the
    // earlier step has already turned the crate, and DeltaAngle keeps the difference right if the
    // yaw wraps past 360.
    float yawBefore = crate->transform()->eulerAngles().y;
    Steps(10);
    // Turning positively about up carries forward towards right.
    EXPECT_NEAR(Mathf::DeltaAngle(yawBefore, crate->transform()->eulerAngles().y),
                2.0f * 0.2f * Mathf::Rad2Deg, 0.5f);
}

TEST_F(Bodies, ForceAtAnOffsetPointTurnsTheBody) {
    Physics::SetGravity(Vector3::zero);
    GameObject* crate = Crate({0, 0, 0});
    auto* body = crate->GetComponent<Rigidbody>();
    // The arm along x and the push along z are perpendicular, so the impulse both moves the body
    // and turns it about y. The test looks only at the size of the spin, not at its sign.
    body->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_GT(body->velocity().z, 0.9f);
    EXPECT_GT(std::fabs(body->angularVelocity().y), 0.1f);
}

TEST_F(Bodies, DragSlowsTheBodyDown) {
    Physics::SetGravity(Vector3::zero);
    GameObject* crate = Crate({0, 0, 0});
    auto* body = crate->GetComponent<Rigidbody>();
    body->SetDrag(5.0f);
    body->SetVelocity({10, 0, 0});
    Steps(1);
    // One step keeps 1 - 5 * 0.02 = 0.9 of the speed, so 9 is expected. Exponential decay would
    // give about 9.048, which the margin also admits.
    EXPECT_NEAR(body->velocity().x, 10.0f * (1.0f - 5.0f * 0.02f), 0.05f);
}

TEST_F(Bodies, ConstraintsFreezeAxes) {
    Floor();
    GameObject* crate = Crate({0, 0.5f, 0});
    auto* body = crate->GetComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    // The push goes equally along x and z and off centre, so without the constraints the crate
    // would slide along x and spin. Motion along z shows that the impulse did arrive.
    body->AddForceAtPosition({50, 0, 50}, {0.5f, 0.5f, 0}, ForceMode::Impulse);
    Steps(10);
    EXPECT_NEAR(crate->transform()->position().x, 0.0f, 1e-4f);
    EXPECT_GT(crate->transform()->position().z, 1.0f);
    EXPECT_NEAR(Quaternion::Angle(crate->transform()->rotation(), Quaternion::identity), 0.0f, 0.01f);
    body->SetConstraints(RigidbodyConstraints::None);
    // The constraints are cleared first, so only this switch can hold back the torque that
    // follows.
    body->SetFreezeRotation(true);
    body->AddTorque({0, 100, 0}, ForceMode::VelocityChange);
    Steps(5);
    EXPECT_NEAR(Quaternion::Angle(crate->transform()->rotation(), Quaternion::identity), 0.0f, 0.01f);
}

TEST_F(Bodies, ATransformSetByCodeTeleportsTheBody) {
    GameObject* crate = Crate({0, 10, 0});
    Steps(10);
    crate->transform()->SetPosition({5, 20, 0});
    Steps(1);
    EXPECT_NEAR(crate->transform()->position().x, 5.0f, 1e-4f);
    // Ten steps of falling give a speed near 2, so one more step drops the crate by about 0.04 at
    // most, to around 19.96. A body that ignored the new transform would still be near 10.
    EXPECT_GT(crate->transform()->position().y, 19.9f);
    EXPECT_NEAR(crate->GetComponent<Rigidbody>()->position().x, 5.0f, 1e-4f);
}

TEST_F(Bodies, AKinematicBodyMovesOnlyByCodeAndPushesDynamicOnes) {
    Physics::SetGravity(Vector3::zero);
    GameObject* pusher = Crate({0, 0, 0});
    auto* kinematic = pusher->GetComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    // Given before any stepping, so that the five steps below would carry the pusher far off if
    // forces acted on it.
    kinematic->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({1.6f, 0, 0});
    ball->AddComponent<SphereCollider>(0.5f);
    ball->AddComponent<Rigidbody>();
    Steps(5);
    EXPECT_FLOAT_EQ(pusher->transform()->position().x, 0.0f) << "forces do not move a kinematic body";
    // Moves at 0.1 per step, 5 per second. The pusher's face starts at 0.5 and the ball's near
    // side at 1.1, so they meet after about six moves. The face ends at 3.0, and the ball's centre
    // must lie beyond it.
    for (int i = 1; i <= 25; ++i) {
        kinematic->MovePosition({0.1f * i, 0, 0});
        // The body reports its new position as soon as it is asked to move, before the step has
        // run.
        EXPECT_NEAR(kinematic->position().x, 0.1f * i, 1e-5f);
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 2.5f, 1e-4f);
    EXPECT_GT(ball->transform()->position().x, 3.0f - 0.05f) << "the ball was pushed out of the way";
    EXPECT_GT(ball->GetComponent<Rigidbody>()->velocity().x, 1.0f);
}

TEST_F(Bodies, MoveRotationTurnsTheBodyAtTheNextStep) {
    GameObject* crate = Crate({0, 0, 0});
    auto* body = crate->GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
    Quaternion turned = Quaternion::Euler(0, 30, 0);
    body->MoveRotation(turned);
    // The body's own rotation changes at once, while the transform is checked only after a step.
    EXPECT_EQ(body->rotation(), turned);
    Steps(1);
    EXPECT_EQ(crate->transform()->rotation(), turned);
}

TEST_F(Bodies, ChildCollidersFormTheBodysShape) {
    Floor();
    GameObject* cart = GameObject::Create("cart");
    cart->transform()->SetPosition({0, 2, 0});
    cart->AddComponent<Rigidbody>();
    // The wheels are added after the body and hang under its transform. The root has no collider
    // of its own, so it can rest on the floor only if the children's spheres count as its shape.
    for (float x : {-1.0f, 1.0f}) {
        GameObject* wheel = GameObject::Create("wheel", cart->transform());
        wheel->transform()->SetLocalPosition({x, 0, 0});
        wheel->AddComponent<SphereCollider>(0.5f);
    }
    Steps(150);
    // Resting on both spheres: the root sits one radius above the floor, level.
    EXPECT_NEAR(cart->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(cart->transform()->eulerAngles().z, 0.0f, 1.0f);
    RaycastHit hit;
    // The ray drops onto the wheel at x = 1. The hit names the child's collider but the parent's
    // body, so callers can tell which part was struck and what it belongs to.
    ASSERT_TRUE(Physics::Raycast(Vector3(1, 5, 0), Vector3::down, hit));
    EXPECT_EQ(hit.collider->transform()->parent(), cart->transform());
    EXPECT_EQ(hit.rigidbody(), cart->GetComponent<Rigidbody>());
}

TEST_F(Bodies, RemovingTheBodyLeavesItsCollidersStatic) {
    GameObject* crate = Crate({0, 10, 0});
    auto* box = crate->GetComponent<BoxCollider>();
    EXPECT_NE(box->attachedRigidbody(), nullptr);
    Object::DestroyImmediate(crate->GetComponent<Rigidbody>());
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    // Gravity is still on: a body left behind would fall about 0.8 in these 0.4 s. The ray upwards
    // then shows that the collider is still in the world.
    Steps(20);
    EXPECT_FLOAT_EQ(crate->transform()->position().y, 10.0f);
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::up));
}

TEST_F(Bodies, StateSetWhileInactiveIsKept) {
    Physics::SetGravity(Vector3::zero);
    GameObject* crate = GameObject::Create("crate");
    crate->SetActive(false);
    auto* body = crate->AddComponent<Rigidbody>();
    body->SetVelocity({3, 0, 0});
    EXPECT_EQ(body->velocity(), Vector3(3, 0, 0));
    crate->SetActive(true);
    // The velocity was given while the object was inactive and must survive activation: 3 per
    // second for one second gives 3.
    Steps(50);
    EXPECT_NEAR(crate->transform()->position().x, 3.0f, 0.01f);
}
