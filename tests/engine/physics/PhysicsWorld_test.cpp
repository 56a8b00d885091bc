/*
 * Runs small scenes step by step and checks which trigger and collision callbacks reach which
 * object, and when. The fixture's helpers build trigger volumes and moving balls that carry a
 * logging behaviour, and the logs append to one journal that the tests count and search. Clearing
 * the journal between phases separates the events of one action from those before it. An object
 * built without the helpers needs its own log before its side of a contact shows up.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes every trigger and collision callback into a journal: "<object>.<callback>:<other object>".
class ContactLog : public Behaviour {
public:
    // The journal is borrowed, not owned. Logs on both sides of a contact write to the same one,
    // so the order of entries is the order of the calls across objects.
    explicit ContactLog(std::vector<std::string>* journal) : journal_(journal) {}
    void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other->name()); }
    void OnTriggerStay(Collider* other) override { Note("TriggerStay", other->name()); }
    void OnTriggerExit(Collider* other) override { Note("TriggerExit", other->name()); }
    void OnCollisionEnter(const Collision& c) override {
        Note("CollisionEnter", c.collider()->name());
        // Kept so that a test can look at the contact after the step has ended. A later enter
        // overwrites both fields, so they describe the latest one.
        lastEnter = c;
        enterContacts = c.contacts();
    }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c.collider()->name()); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.collider()->name()); }

    Collision lastEnter;
    std::vector<ContactPoint> enterContacts;

private:
    void Note(const char* what, const std::string& other) {
        journal_->push_back(name() + "." + what + ":" + other);
    }
    std::vector<std::string>* journal_;
};

class Contacts : public hunt::test::EngineFixture {
protected:
    std::vector<std::string> journal;

    // Compares whole entries, so the direction counts: "volume.TriggerEnter:ball" and
    // "ball.TriggerEnter:volume" are the two sides of one contact and are counted apart.
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
    // Gets no Rigidbody, so it is a static trigger. The size is the full edge length: size 2 at z
    // 5 spans z 4 to 6.
    GameObject* Volume(const std::string& name, const Vector3& position, const Vector3& size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>(size)->SetIsTrigger(true);
        go->AddComponent<ContactLog>(&journal);
        return go;
    }
    // Gravity is off so that a ball given no velocity stays where it is put. Tests that need a
    // fall switch it on again. The radius of 0.25 enters into the contact distances worked out
    // below.
    GameObject* Ball(const std::string& name, const Vector3& position, const Vector3& velocity) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<SphereCollider>(0.25f);
        auto* body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity(velocity);
        go->AddComponent<ContactLog>(&journal);
        return go;
    }
    // The tests count one physics step for each frame of 0.02 s, so 50 steps make one second.
    void Steps(int count) { Frames(count, 0.02f); }
};

} // namespace

TEST_F(Contacts, ABodyPassingThroughAVolumeEntersAndExitsOnce) {
    Volume("volume", {0, 0, 5}, {2, 2, 2});
    Ball("ball", {0, 0, 0}, {0, 0, 5});
    Steps(150); // 3 s at 5 m/s: from z 0 to 15
    EXPECT_EQ(Count("volume.TriggerEnter:ball"), 1);
    EXPECT_EQ(Count("ball.TriggerEnter:volume"), 1);
    EXPECT_EQ(Count("volume.TriggerExit:ball"), 1);
    EXPECT_EQ(Count("ball.TriggerExit:volume"), 1);
    // Inside for (2 + 0.5) / 5 s, minus the entering step.
    EXPECT_NEAR(Count("volume.TriggerStay:ball"), 24, 2);
    auto enter = std::find(journal.begin(), journal.end(), "volume.TriggerEnter:ball");
    auto stay = std::find(journal.begin(), journal.end(), "volume.TriggerStay:ball");
    auto exit = std::find(journal.begin(), journal.end(), "volume.TriggerExit:ball");
    // These compare the first position of each entry. std::find returns end() for a missing entry,
    // which would also count as later, so the counts above must have shown that the entries exist.
    EXPECT_LT(enter, stay);
    EXPECT_LT(stay, exit);
}

// The walker has no Rigidbody: the CharacterController alone has to make the pair with the static
// volume, and both sides must hear of it.
TEST_F(Contacts, AControllerWalkingThroughAVolumeEntersAndExitsOnce) {
    Volume("volume", {0, 1, 5}, {4, 2, 2});
    GameObject* walker = GameObject::Create("walker");
    auto* cc = walker->AddComponent<CharacterController>();
    cc->SetCenter({0, 1, 0});
    walker->AddComponent<ContactLog>(&journal);
    struct Legs : Behaviour {
        CharacterController* cc = nullptr;
        // Move takes a displacement and not a speed: 120 steps of 0.1 carry the walker to about z
        // 12, well past the volume's end at z 6.
        void FixedUpdate() override { cc->Move({0, 0, 0.1f}); }
    };
    walker->AddComponent<Legs>()->cc = cc;
    Steps(120);
    EXPECT_GT(walker->transform()->position().z, 10.0f);
    EXPECT_EQ(Count("volume.TriggerEnter:walker"), 1);
    EXPECT_EQ(Count("walker.TriggerEnter:volume"), 1);
    EXPECT_EQ(Count("volume.TriggerExit:walker"), 1);
    EXPECT_EQ(Count("walker.TriggerExit:volume"), 1);
}

// The rock lies wholly inside the volume, but neither object has a Rigidbody or a controller, so
// the overlap makes no pair.
TEST_F(Contacts, StaticCollidersInAStaticVolumeReportNothing) {
    Volume("volume", {0, 0, 0}, {4, 4, 4});
    GameObject* rock = GameObject::Create("rock");
    rock->AddComponent<BoxCollider>();
    rock->AddComponent<ContactLog>(&journal);
    Steps(10);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Contacts, AVolumeEnabledAroundABodyReportsEnterAtTheNextStep) {
    GameObject* volume = Volume("volume", {0, 0, 0}, {4, 4, 4});
    auto* box = volume->GetComponent<BoxCollider>();
    box->SetEnabled(false);
    Ball("ball", {0, 0, 0}, Vector3::zero);
    Steps(3);
    EXPECT_TRUE(journal.empty());
    // Enabling the collider does not call back by itself. The overlap is found by the next step,
    // unlike the exit further down, which comes from within SetEnabled.
    box->SetEnabled(true);
    EXPECT_TRUE(journal.empty()) << "nothing before the step";
    Steps(1);
    EXPECT_EQ(Count("volume.TriggerEnter:ball"), 1);
    EXPECT_EQ(Count("ball.TriggerEnter:volume"), 1);
    journal.clear();
    // Switching it off again ends the pair at once, on both sides.
    box->SetEnabled(false);
    EXPECT_EQ(Count("volume.TriggerExit:ball"), 1);
    EXPECT_EQ(Count("ball.TriggerExit:volume"), 1);
    Steps(3);
    // Still the two exits from the switch-off: the later steps neither repeat them nor report the
    // disabled volume again.
    EXPECT_EQ(journal.size(), 2u);
}

// The volume must get its exit although the other collider is going away, and the pair must be
// forgotten so that later steps do not report it again.
TEST_F(Contacts, DestroyingAnObjectInsideAVolumeEndsThePairForTheSurvivor) {
    Volume("volume", {0, 0, 0}, {4, 4, 4});
    GameObject* ball = Ball("ball", {0, 0, 0}, Vector3::zero);
    Steps(2);
    ASSERT_EQ(Count("volume.TriggerEnter:ball"), 1);
    journal.clear();
    Object::Destroy(ball);
    // A frame of 1 ms is short against the 0.02 s of a step, so the exit is tied to the destroy
    // and hardly any time is simulated.
    Frames(1, 0.001f); // the destroy happens at the end of the frame
    EXPECT_EQ(Count("volume.TriggerExit:ball"), 1);
    EXPECT_EQ(Count("ball.TriggerExit:volume"), 0) << "the destroyed side hears nothing";
    journal.clear();
    Steps(5);
    EXPECT_TRUE(journal.empty());
}

// The exit comes from within SetActive, with no step in between. Activating the ball again starts
// a new pair, so the volume hears a second enter at the next step.
TEST_F(Contacts, DeactivatingABodyInsideAVolumeEndsThePair) {
    Volume("volume", {0, 0, 0}, {4, 4, 4});
    GameObject* ball = Ball("ball", {0, 0, 0}, Vector3::zero);
    Steps(2);
    journal.clear();
    ball->SetActive(false);
    EXPECT_EQ(Count("volume.TriggerExit:ball"), 1);
    EXPECT_EQ(Count("ball.TriggerExit:volume"), 0) << "an inactive object hears nothing";
    ball->SetActive(true);
    Steps(1);
    EXPECT_EQ(Count("volume.TriggerEnter:ball"), 1);
}

// The floor's top is at y -10, so a ball that collided would rest with its centre at -9.75. In 60
// steps (1.2 s) it falls about 7 from y -9, to about -16, and the limit of -12 lies below the
// floor's underside at -11. The floor gets its layer before its collider and the ball after it, so
// both orders must work.
TEST_F(Contacts, IgnoredLayersNeitherTouchNorReport) {
    Physics::IgnoreLayerCollision(8, 9);
    GameObject* volume = Volume("volume", {0, 0, 0}, {4, 4, 4});
    volume->SetLayer(8);
    GameObject* ball = Ball("ball", {0, 0, 0}, Vector3::zero);
    ball->SetLayer(9);
    GameObject* floor = GameObject::Create("floor");
    floor->SetLayer(8);
    floor->transform()->SetPosition({0, -10.5f, 0});
    floor->AddComponent<BoxCollider>(Vector3(10, 1, 10));
    ball->GetComponent<Rigidbody>()->SetUseGravity(true);
    ball->transform()->SetPosition({0, -9, 0});
    Steps(60);
    EXPECT_TRUE(journal.empty());
    EXPECT_LT(ball->transform()->position().y, -12.0f) << "the ball fell through the floor";
}

TEST_F(Contacts, ABallLandingOnTheFloorReportsTheCollisionToBothSides) {
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>(Vector3(10, 1, 10));
    auto* floorLog = floor->AddComponent<ContactLog>(&journal);
    GameObject* ball = Ball("ball", {0, 2, 0}, Vector3::zero);
    ball->GetComponent<Rigidbody>()->SetUseGravity(true);
    auto* ballLog = ball->GetComponent<ContactLog>();
    // The fall of 1.75 takes about 0.6 s, or 30 steps, which leaves some 70 steps of lying on the
    // floor for the stays.
    Steps(100);
    EXPECT_EQ(Count("ball.CollisionEnter:floor"), 1);
    EXPECT_EQ(Count("floor.CollisionEnter:ball"), 1);
    EXPECT_GT(Count("ball.CollisionStay:floor"), 10);

    // The ball hears of the floor below it, the floor of the ball above it.
    ASSERT_FALSE(ballLog->enterContacts.empty());
    // The normal points from the other object towards the one that hears the call, so the two
    // sides get opposite signs.
    EXPECT_NEAR(ballLog->enterContacts[0].normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(ballLog->enterContacts[0].point.y, 0.0f, 0.05f);
    EXPECT_EQ(ballLog->enterContacts[0].otherCollider->name(), "floor");
    ASSERT_FALSE(floorLog->enterContacts.empty());
    EXPECT_NEAR(floorLog->enterContacts[0].normal.y, -1.0f, 1e-3f);
    // It met the floor at about sqrt(2 g h) = 5.9 m/s (h = 1.75).
    EXPECT_NEAR(ballLog->lastEnter.relativeVelocity().y, 5.86f, 0.3f);
    // The relative velocity is the other's velocity minus the listener's own. The ball falls at
    // -5.86, so it hears 0 - (-5.86) = 5.86 and the floor hears -5.86 - 0.
    EXPECT_NEAR(floorLog->lastEnter.relativeVelocity().y, -5.86f, 0.3f);
    EXPECT_EQ(floorLog->lastEnter.rigidbody(), ball->GetComponent<Rigidbody>());
    EXPECT_EQ(floorLog->lastEnter.gameObject(), ball);
    // A Collision describes the other side. The floor has no body, so the ball gets a null
    // rigidbody but still gets the floor's transform.
    EXPECT_EQ(ballLog->lastEnter.rigidbody(), nullptr);
    EXPECT_EQ(ballLog->lastEnter.transform(), floor->transform());

    // Moving the ball far away breaks the contact, and the exit is due after a single step.
    ball->transform()->SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_EQ(Count("ball.CollisionExit:floor"), 1);
    EXPECT_EQ(Count("floor.CollisionExit:ball"), 1);
}

// The collider sits on the child and the body on the parent, and both objects must be told. The
// bumper touches the volume at z 2 - 0.25 = 1.75. After 40 steps it is at z 4, still short of
// leaving at 4.25. The volume hears the name of the collider's object, not that of the body's.
TEST_F(Contacts, ReportsReachDisabledBehavioursAndTheBodysObject) {
    GameObject* cart = GameObject::Create("cart");
    auto* body = cart->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 5});
    cart->AddComponent<ContactLog>(&journal)->SetEnabled(false);
    GameObject* bumper = GameObject::Create("bumper", cart->transform());
    bumper->AddComponent<SphereCollider>(0.25f);
    bumper->AddComponent<ContactLog>(&journal);
    Volume("volume", {0, 0, 3}, {2, 2, 2});
    Steps(40);
    EXPECT_EQ(Count("cart.TriggerEnter:volume"), 1) << "the body's object, through a disabled behaviour";
    EXPECT_EQ(Count("bumper.TriggerEnter:volume"), 1);
    EXPECT_EQ(Count("volume.TriggerEnter:bumper"), 1);
}

TEST_F(Contacts, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    struct Throws : Behaviour {
        void OnTriggerEnter(Collider*) override { throw std::runtime_error("boom"); }
    };
    GameObject* volume = Volume("volume", {0, 0, 0}, {4, 4, 4});
    // Volume() has already added one log, so the throwing behaviour stands between two logs. A
    // count of 2 shows that the one added after it was still called.
    volume->AddComponent<Throws>();
    volume->AddComponent<ContactLog>(&journal);
    Ball("ball", {0, 0, 0}, Vector3::zero);
    Steps(1);
    EXPECT_EQ(Count("volume.TriggerEnter:ball"), 2);
    EXPECT_EQ(log_.Count(LogLevel::Error, "boom"), 1);
}

// Neither the rock nor the bite trigger has a body of its own. The trigger counts as moving
// because its parent has one, and this makes the pair with a static collider reportable.
TEST_F(Contacts, ATriggerRidingOnABodyReportsStaticColliders) {
    GameObject* jaw = GameObject::Create("jaw");
    auto* body = jaw->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    GameObject* bite = GameObject::Create("bite", jaw->transform());
    bite->AddComponent<SphereCollider>(0.3f)->SetIsTrigger(true);
    bite->AddComponent<ContactLog>(&journal);
    GameObject* rock = GameObject::Create("rock");
    rock->transform()->SetPosition({0, 0, 2});
    rock->AddComponent<BoxCollider>();
    Steps(2);
    EXPECT_TRUE(journal.empty());
    // The trigger touches the rock's face at z 1.5 once its centre reaches z 1.2, around the sixth
    // move of 0.2. The last move ends at z 2, inside the rock, so one enter is expected.
    for (int i = 1; i <= 10; ++i) {
        body->MovePosition({0, 0, 0.2f * i});
        Steps(1);
    }
    EXPECT_EQ(Count("bite.TriggerEnter:rock"), 1);
    EXPECT_EQ(&Engine::current().Get<PhysicsWorld>(), Engine::current().Find<PhysicsWorld>());
}

TEST_F(Contacts, VolumesAddedOrChangedWhileTheWorldRunsReportAsTheyAreNow) {
    // The first steps run before the other objects exist, so the two boxes join a world that is
    // already being simulated.
    Ball("ball", {0, 0, 0}, {0, 0, 0})->GetComponent<Rigidbody>()->SetIsKinematic(true);
    Steps(2);
    GameObject* late = Volume("late", {0, 0, 0}, {2, 2, 2});
    GameObject* solid = GameObject::Create("solid");
    solid->AddComponent<BoxCollider>(Vector3{2, 2, 2});
    solid->AddComponent<ContactLog>(&journal);
    Steps(2);
    EXPECT_EQ(Count("late.TriggerEnter:ball"), 1);
    EXPECT_EQ(Count("solid.TriggerEnter:ball"), 0);

    // The boxes swap roles while the ball rests inside both. Over the next two steps the new
    // trigger must report an enter and then one stay, and the box that is now solid must send no
    // more trigger calls.
    late->GetComponent<BoxCollider>()->SetIsTrigger(false);
    solid->GetComponent<BoxCollider>()->SetIsTrigger(true);
    journal.clear();
    Steps(2);
    EXPECT_EQ(Count("solid.TriggerEnter:ball"), 1);
    EXPECT_EQ(Count("solid.TriggerStay:ball"), 1);
    EXPECT_EQ(Count("late.TriggerStay:ball"), 0);
}
