/*
 * Checks the object model through small scenes: empty and dead references, searches by name, tag
 * and type, messages sent by handler name, delayed calls and transform placement. Each test builds
 * its own objects on the engine fixture and reads the results back. Two small behaviours act as
 * probes: one counts the calls that reach it, the other marks objects for searches by type. The
 * delayed calls depend on game time, which the test moves on in steps.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Both handlers raise hits, so one counter shows how many calls arrived whichever name was used,
// while value shows the amount Damage received. The names registered in the constructor are the
// strings that messages and delayed calls use below.
struct Health : Behaviour {
    float value = 1.0f;
    int hits = 0;
    Health() {
        RegisterMessage("Damage", &Health::Damage);
        RegisterMessage("Ping", &Health::Ping);
    }
    void Damage(float amount) {
        value -= amount;
        ++hits;
    }
    void Ping() { ++hits; }
};

struct Marker : Behaviour {};

using Objects = hunt::test::EngineFixture;

} // namespace

TEST_F(Objects, EmptyRefThrowsMissingReferenceAndComparesEqualToNull) {
    Ref<Health> none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    EXPECT_THROW(none->Damage(1), MissingReference);
    auto* go = GameObject::Create("a");
    Ref<Health> h(go->AddComponent<Health>());
    Ref<Behaviour> asBase = h;
    EXPECT_TRUE(asBase == h);
    EXPECT_TRUE(h.As<Marker>() == nullptr);
    // h is not reset here: the reference itself has to notice that its component went away with
    // the object.
    Object::DestroyImmediate(go);
    EXPECT_TRUE(h == none) << "a destroyed target reads as none";
}

TEST_F(Objects, FindersSeeActiveObjectsInCreationOrder) {
    auto* a = GameObject::Create("deer");
    a->SetTag("Animal");
    auto* b = GameObject::Create("bear");
    b->SetTag("Animal");
    auto* c = GameObject::Create("wolf");
    c->SetTag("Animal");
    // The wolf is tagged and marked like the deer, so being inactive is the only reason for a
    // search to leave it out.
    c->SetActive(false);
    a->AddComponent<Marker>();
    c->AddComponent<Marker>();
    EXPECT_EQ(GameObject::Find("bear"), b);
    EXPECT_EQ(GameObject::Find("wolf"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Animal"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Animal"), (std::vector<GameObject*>{a, b}));
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Marker>(true)->gameObject(), a);
}

TEST_F(Objects, ComponentSearchesInChildrenAndParents) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid", root->transform());
    auto* leaf = GameObject::Create("leaf", mid->transform());
    auto* h = leaf->AddComponent<Health>();
    auto* m = root->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponentInChildren<Health>(), h);
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), m);
    // Only mid is switched off, yet leaf below it counts as inactive too, so the search from root
    // loses h unless inactive objects are asked for.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Health>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Health>(true), h);
    EXPECT_EQ(root->GetComponentsInChildren<Health>(true).size(), 1u);
    // This path starts below root and may pass through the inactive mid; the global Find on the
    // next line takes a path that begins with the root's own name.
    EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
    EXPECT_EQ(GameObject::Find("root/mid"), nullptr) << "Find skips inactive objects";
}

TEST_F(Objects, MessagesReachHandlersByNameWithConvertedArguments) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", root->transform());
    auto* top = root->AddComponent<Health>();
    auto* low = child->AddComponent<Health>();
    child->SendMessage("Damage", 0.25f);
    EXPECT_FLOAT_EQ(low->value, 0.75f);
    child->SendMessage("Damage", 1); // an int reaches a float handler
    EXPECT_FLOAT_EQ(low->value, -0.25f);
    child->SendMessageUpwards("Ping");
    EXPECT_EQ(top->hits, 1);
    root->BroadcastMessage("Ping");
    EXPECT_EQ(top->hits, 2);
    // Four calls for low: two Damage, one Ping from SendMessageUpwards, which starts at the sender
    // itself, and one from the broadcast.
    EXPECT_EQ(low->hits, 4);
    child->SendMessage("Nobody", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(log_.Count(LogLevel::Error, "no receiver"), 0);
    child->SendMessage("Nobody");
    EXPECT_EQ(log_.Count(LogLevel::Error, "no receiver"), 1);
}

TEST_F(Objects, InvokeRunsOnGameTimeAndCanBeCancelled) {
    auto* h = GameObject::Create("a")->AddComponent<Health>();
    h->Invoke("Ping", 0.5f);
    h->InvokeRepeating("Damage", 1.0f, 1.0f);
    EXPECT_TRUE(h->IsInvoking("Ping"));
    Seconds(0.45f);
    EXPECT_EQ(h->hits, 0);
    Seconds(0.1f);
    EXPECT_EQ(h->hits, 1);
    EXPECT_FALSE(h->IsInvoking("Ping"));
    // Time stands at 0.55 s, so this wait ends at 2.95 s: one Ping plus Damage at 1 s and 2 s
    // makes 3 hits.
    Seconds(2.4f);
    EXPECT_EQ(h->hits, 3) << "repeats at 1 s and 2 s, not yet at 3 s";
    h->CancelInvoke("Damage");
    // Passes 3 s and 4 s, so a repeat that outlived the cancel would show up as extra hits.
    Seconds(2.0f);
    EXPECT_EQ(h->hits, 3);
}

TEST_F(Objects, TransformParentingKeepsOrResetsTheWorldPose) {
    auto* parent = GameObject::Create("p");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    auto* child = GameObject::Create("c");
    child->transform()->SetPosition({10, 0, 5});
    child->transform()->SetParent(parent->transform(), true);
    EXPECT_TRUE(child->transform()->position() == Vector3(10, 0, 5));
    // The parent's turn points its forward to world +x and its right to world -z, so the world
    // offset (0,0,5) is -5 along its right.
    EXPECT_TRUE(child->transform()->localPosition() == Vector3(-5, 0, 0));
    auto* other = GameObject::Create("o");
    other->transform()->SetLocalPosition({0, 0, 1});
    other->transform()->SetParent(parent->transform(), false);
    EXPECT_TRUE(other->transform()->position() == Vector3(11, 0, 0))
        << "local (0,0,1) under a parent turned right";
    EXPECT_EQ(parent->transform()->childCount(), 2);
    EXPECT_EQ(other->transform()->GetSiblingIndex(), 1);
    other->transform()->SetAsFirstSibling();
    EXPECT_EQ(parent->transform()->GetChild(0), other->transform());
    // Two children leave 0 and 1 as the valid indices.
    EXPECT_THROW(parent->transform()->GetChild(2), std::out_of_range);
}

TEST_F(Objects, TransformMovesAndTurnsInSelfAndWorldSpace) {
    auto* go = GameObject::Create("a");
    Transform* t = go->transform();
    t->SetEulerAngles({0, 90, 0});
    t->Translate({0, 0, 2}); // forward in its own axes is world right
    EXPECT_TRUE(t->position() == Vector3(2, 0, 0));
    t->Translate({0, 0, 2}, Space::World);
    EXPECT_TRUE(t->position() == Vector3(2, 0, 2));
    t->Rotate({0, 90, 0}, Space::World);
    EXPECT_TRUE(t->forward() == Vector3(0, 0, -1));
    t->LookAt(Vector3(2, 0, 10));
    EXPECT_TRUE(t->forward() == Vector3(0, 0, 1));
    EXPECT_TRUE(t->InverseTransformPoint(t->TransformPoint({1, 2, 3})) == Vector3(1, 2, 3));
}
