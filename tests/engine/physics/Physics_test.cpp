/*
 * Checks the scene queries (rays, lines, sphere casts and overlaps) against shapes whose hit
 * points can be worked out by hand. The fixture's helpers place boxes and spheres, and a hit is
 * mostly identified by the name of its collider's object. Queries look at the poses held by the
 * physics world, so a test that moves an existing object must step or sync before it expects the
 * new place. Filters such as layer masks, trigger settings and the layer matrix are changed
 * through global calls or passed with the query.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

class PhysicsQueries : public hunt::test::EngineFixture {
protected:
    // The size is the full edge length and defaults to 1, so a box at z 5 shows its near face at z
    // 4.5. Many expected distances below are such a centre minus one half.
    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size = Vector3::one,
                    int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>(size);
        return go;
    }
    GameObject* Sphere(const std::string& name, const Vector3& position, float radius, bool trigger = false) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<SphereCollider>(radius)->SetIsTrigger(trigger);
        return go;
    }
    static std::string NameOf(const RaycastHit& hit) {
        return hit.collider ? hit.collider->name() : "<none>";
    }
};

} // namespace

// The far box is made first, so creation order would give the wrong answer. The faces are met at 4
// - 0.5 = 3.5, 7 - 0.5 = 6.5 and 10 - 0.5 = 9.5, and RaycastAll must return them in that order.
TEST_F(PhysicsQueries, NearestHitWinsWhateverTheCreationOrder) {
    Box("far", {0, 0, 10});
    Box("near", {0, 0, 4});
    Sphere("middle", {0, 0, 7}, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(NameOf(hit), "near");
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 3.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.transform(), GameObject::Find("near")->transform());
    EXPECT_EQ(hit.rigidbody(), nullptr);

    std::vector<RaycastHit> all = Physics::RaycastAll(Vector3::zero, Vector3::forward);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(NameOf(all[0]), "near");
    EXPECT_EQ(NameOf(all[1]), "middle");
    EXPECT_EQ(NameOf(all[2]), "far");
    EXPECT_NEAR(all[1].distance, 6.5f, 1e-4f);
}

TEST_F(PhysicsQueries, MaxDistanceAndDirectionLimitTheRay) {
    Box("wall", {0, 0, 5});
    // The wall's face is at 4.5, so 4.0 falls short. A length of 4.6 is enough although the wall's
    // centre is at 5.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, 4.0f));
    EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, 4.6f));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::back));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::zero)) << "a ray without direction hits nothing";
    // The direction need not be unit length: distances stay in world units.
    RaycastHit hit;
    // If distances were counted in lengths of the direction vector, this would give 4.5 / 20 =
    // 0.225 instead of 4.5.
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3(0, 0, 20), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

TEST_F(PhysicsQueries, LayerMasksFilterWhatIsSeen) {
    LayerMask::SetLayerName(8, "Animal");
    LayerMask::SetLayerName(9, "Ground");
    // Along the ray the faces come at 0.9 (fx), 1.0 (ignored), 2.5 (animal) and 5.5 (ground), so
    // the expected name is the nearest box whose layer bit is in the mask.
    Box("animal", {0, 0, 3}, Vector3::one, LayerMask::NameToLayer("Animal"));
    Box("ground", {0, 0, 6}, Vector3::one, LayerMask::NameToLayer("Ground"));
    Box("ignored", {0, 0, 1.5f}, Vector3::one, 2); // "Ignore Raycast"
    Box("fx", {0, 0, 1}, {0.2f, 0.2f, 0.2f}, LayerMask::NameToLayer("TransparentFX"));

    struct Case {
        int mask;
        const char* expected;
    };
    const Case cases[] = {
        {Physics::DefaultRaycastLayers, "fx"},
        {LayerMask::GetMask("Animal", "Ground"), "animal"},
        {LayerMask::GetMask("Ground"), "ground"},
        {Physics::IgnoreRaycastLayer, "ignored"},
        {Physics::AllLayers & ~LayerMask::GetMask("TransparentFX"), "ignored"},
        {0, "<none>"},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        // The return value is not needed: a miss leaves this case's new hit without a collider,
        // which is what mask 0 expects.
        Physics::Raycast(Vector3::zero, Vector3::forward, hit, Mathf::Infinity, c.mask);
        EXPECT_EQ(NameOf(hit), c.expected) << "mask " << c.mask;
    }
}

TEST_F(PhysicsQueries, TriggersAreHitUnlessTheQueryOrTheGlobalSettingSaysOtherwise) {
    Sphere("trigger", {0, 0, 3}, 0.5f, true);
    Box("solid", {0, 0, 6});
    // Names the first thing hit under a given trigger mode. The trigger stands before the solid
    // box, so "solid" means that the trigger was passed over.
    auto first = [](QueryTriggerInteraction q) {
        RaycastHit hit;
        Physics::Raycast(Vector3::zero, Vector3::forward, hit, Mathf::Infinity, Physics::DefaultRaycastLayers,
                         q);
        return NameOf(hit);
    };
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "trigger");
    EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "solid");
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "trigger");
    // The global setting decides for UseGlobal alone. An explicit Collide still hits triggers, and
    // a query without a mode follows the global setting, so RaycastAll finds just the solid box.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "solid");
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "trigger");
    EXPECT_EQ(Physics::RaycastAll(Vector3::zero, Vector3::forward).size(), 1u);
}

// The capsule spans y 0 to 2 with radius 0.5, and the head zone's centre is at (0, 1.5, 0.2),
// exactly where the first ray starts. A collider that holds the ray's origin is not reported, not
// even where the ray leaves it, so the tree is the one hit.
TEST_F(PhysicsQueries, ARayFromInsideACreatureCapsulePassesOutOfIt) {
    GameObject* creature = GameObject::Create("creature");
    creature->transform()->SetPosition({0, 1, 0});
    creature->AddComponent<CapsuleCollider>(0.5f, 2.0f);
    GameObject* zone = GameObject::Create("head", creature->transform());
    zone->transform()->SetLocalPosition({0, 0.5f, 0.2f});
    zone->AddComponent<SphereCollider>(0.2f);
    Box("tree", {0, 1.5f, 5});

    // From inside the capsule and inside the head zone, the ray leaves both and meets the tree.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1.5f, 0.2f), Vector3::forward, hit));
    EXPECT_EQ(NameOf(hit), "tree");
    EXPECT_EQ(Physics::RaycastAll(Vector3(0, 1.5f, 0.2f), Vector3::forward).size(), 1u);
    // From outside, the capsule is what the ray meets first.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1.5f, -5), Vector3::forward, hit));
    EXPECT_EQ(NameOf(hit), "creature");
    // The capsule's side is at z -0.5, and the head zone inside it begins at z 0.2 - 0.2 = 0, so
    // the capsule is met first.
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-4f);
}

TEST_F(PhysicsQueries, EveryShapeIsHitOnItsSurfaceWithAnOutwardNormal) {
    GameObject* box = Box("box", {0, 0, 5}, {2, 2, 2});
    // Turned by 45 degrees, the box of half size 1 points an edge at the ray, sqrt(2) = 1.414
    // before its centre. The hit is due at about 3.586.
    box->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    Sphere("sphere", {10, 0, 5}, 1.0f);
    GameObject* capsule = GameObject::Create("capsule");
    capsule->transform()->SetPosition({20, 0, 5});
    // The height of 3 includes the round caps, so the tip is 1.5 from the centre, at x 21.5. A ray
    // from x 25 meets it after 3.5.
    capsule->AddComponent<CapsuleCollider>(0.5f, 3.0f, 0); // along x
    GameObject* hull = GameObject::Create("hull");
    hull->transform()->SetPosition({30, 0, 5});
    std::vector<Vector3> cube;
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            for (float z : {-1.0f, 1.0f}) {
                cube.push_back({x, y, z});
            }
        }
    }
    // The hull is built from its corner points alone, so the index list can stay empty.
    hull->AddComponent<MeshCollider>(cube, std::vector<int>{}, true);

    struct Case {
        Vector3 origin;
        Vector3 direction;
        const char* name;
        float distance;
        Vector3 normal;
    };
    float diagonal = std::sqrt(2.0f);
    const Case cases[] = {
        {{0, 0, 0}, Vector3::forward, "box", 5.0f - diagonal, {0, 0, -1}}, // meets the turned box's edge
        {{10, 5, 5}, Vector3::down, "sphere", 4.0f, {0, 1, 0}},
        {{25, 0, 5}, Vector3::left, "capsule", 3.5f, {1, 0, 0}},        // the cap's tip
        {{20.5f, 0, 0}, Vector3::forward, "capsule", 4.5f, {0, 0, -1}}, // the side
        {{30, 0, 0}, Vector3::forward, "hull", 4.0f, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit, 50.0f)) << c.name;
        EXPECT_EQ(NameOf(hit), c.name);
        // Convex hulls carry Bullet's small collision margin.
        EXPECT_NEAR(hit.distance, c.distance, 6e-3f) << c.name;
        // The ray meets the box on an edge shared by two faces, where the normal could belong to
        // either, so it is not compared.
        if (std::string(c.name) != "box") {
            // For unit vectors a dot product of 1 means the same direction, so this one check
            // covers all three components.
            EXPECT_NEAR(Vector3::Dot(hit.normal, c.normal), 1.0f, 1e-3f) << c.name;
        }
    }
}

TEST_F(PhysicsQueries, StaticMeshesAndTerrainAreHitFromTheFrontOnly) {
    GameObject* floor = GameObject::Create("floor");
    // A square in the x-z plane, wound clockwise seen from above: its front faces up.
    floor->AddComponent<MeshCollider>(std::vector<Vector3>{{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}},
                                      std::vector<int>{0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(1, 3, 1), Vector3::down, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // From below, the ray meets the back of the triangles and passes through.
    EXPECT_FALSE(Physics::Raycast(Vector3(1, -3, 1), Vector3::up));

    GameObject* hill = GameObject::Create("hill");
    hill->transform()->SetPosition({100, 0, 0});
    // 3 x 3 samples over 10 x 10 units, the middle one raised to half of the 4 unit height.
    hill->AddComponent<TerrainCollider>(3, Vector3(10, 4, 10),
                                        std::vector<float>{0, 0, 0, 0, 0.5f, 0, 0, 0, 0});
    // The samples are 10 / 2 = 5 apart, so the raised one is at x 105, z 5, with a height of 0.5 *
    // 4 = 2.
    ASSERT_TRUE(Physics::Raycast(Vector3(105, 10, 5), Vector3::down, hit));
    EXPECT_EQ(NameOf(hit), "hill");
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    // Halfway between a sample of height 0 and the one of height 2, the slope gives 1.
    ASSERT_TRUE(Physics::Raycast(Vector3(102.5f, 10, 5), Vector3::down, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    // This point depends on how the cell is split into triangles. The diagonal runs between the
    // corners at (110, 5) and (105, 10), so the point lies in the triangle whose corners are all
    // at 0. Split the other way, the height here would be 2 * 0.2 = 0.4.
    ASSERT_TRUE(Physics::Raycast(Vector3(109, 10, 9), Vector3::down, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Vector3(105, -1, 5), Vector3::up));
    EXPECT_FALSE(Physics::Raycast(Vector3(111, 10, 5), Vector3::down)) << "outside the terrain's extent";
}

TEST_F(PhysicsQueries, TheTransformScaleApplies) {
    GameObject* box = Box("box", {0, 0, 10});
    box->transform()->SetLocalScale({1, 1, 4});
    GameObject* ball = Sphere("ball", {0, 10, 0}, 0.5f);
    ball->transform()->SetLocalScale({1, 3, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    // The half depth grows from 0.5 to 0.5 * 4 = 2, so the face is at 10 - 2 = 8.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::up, hit));
    // The largest axis is 3, so the radius becomes 0.5 * 3 = 1.5 and the hit comes at 10 - 1.5 =
    // 8.5, the same as along the stretched axis.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f) << "a sphere takes the largest axis of the scale";
}

// The box goes to z 8, 12 and 3, and the new pose is picked up by an explicit sync, by stepping
// and by auto sync in turn. The first ray after the move to 8 must still hit the old place at 5 -
// 0.5 = 4.5.
TEST_F(PhysicsQueries, MovedAndDisabledCollidersAreSeenAfterSyncOrAStep) {
    GameObject* box = Box("box", {0, 0, 5});
    Frames(1);
    box->transform()->SetPosition({0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f) << "poses move to the physics world at the next step";
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    box->transform()->SetPosition({0, 0, 12});
    Frames(2);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 11.5f, 1e-4f);
    // From here on a query picks up moved transforms by itself, so the next ray needs neither a
    // step nor a sync.
    Physics::SetAutoSyncTransforms(true);
    box->transform()->SetPosition({0, 0, 3});
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);

    box->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
    box->GetComponent<BoxCollider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward));
    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
    box->SetActive(true);
    // Takes effect without waiting for the end of the frame, so the next ray must already miss.
    // The box pointer must not be used after this.
    Object::DestroyImmediate(box);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward));
}

TEST_F(PhysicsQueries, HitsOnABodyNameTheChildColliderAndTheBody) {
    GameObject* deer = GameObject::Create("deer");
    deer->transform()->SetPosition({0, 0, 10});
    auto* body = deer->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    GameObject* torso = GameObject::Create("torso", deer->transform());
    torso->AddComponent<BoxCollider>(Vector3(1, 1, 2));
    GameObject* head = GameObject::Create("head", deer->transform());
    head->transform()->SetLocalPosition({0, 1.5f, 1.5f});
    head->AddComponent<SphereCollider>(0.3f);

    RaycastHit hit;
    // The ray at y 1.5 passes over the torso, whose top is at 0.5. The head's centre is at z 10 +
    // 1.5 = 11.5, so its surface is met at 11.5 - 0.3 = 11.2.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1.5f, 0), Vector3::forward, hit));
    EXPECT_EQ(NameOf(hit), "head");
    EXPECT_EQ(hit.rigidbody(), body);
    // With a body attached, the hit's transform is that of the body's object, while the collider
    // still names the child that was struck.
    EXPECT_EQ(hit.transform(), deer->transform());
    EXPECT_NEAR(hit.distance, 11.2f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward, hit));
    EXPECT_EQ(NameOf(hit), "torso");
    EXPECT_EQ(head->GetComponent<SphereCollider>()->attachedRigidbody(), body);
}

// The wall's face is at z 4.5: a segment ending at z 4 stops before it, and one ending at z 6
// crosses it.
TEST_F(PhysicsQueries, LinecastStopsAtTheSegmentsEnd) {
    Box("wall", {0, 0, 5});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast(Vector3::zero, Vector3(0, 0, 4)));
    ASSERT_TRUE(Physics::Linecast(Vector3::zero, Vector3(0, 0, 6), hit));
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
}

TEST_F(PhysicsQueries, SphereCastTouchesWithItsSurfaceAndSkipsWhatItStartsIn) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    Box("post", {0.9f, 1, 6});
    RaycastHit hit;
    // A ray down the middle misses the post; a sphere of radius 0.5 catches its edge (x 0.4, z 5.5) when
    // its centre is 0.3 short of the face (give or take the centimetre Bullet rounds box edges by).
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 1, 0), Vector3::forward, 20.0f));
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 1, 0), 0.5f, Vector3::forward, hit, 20.0f));
    EXPECT_EQ(NameOf(hit), "post");
    EXPECT_NEAR(hit.distance, 5.2f, 0.01f);
    EXPECT_NEAR(hit.point.x, 0.4f, 0.01f);
    EXPECT_NEAR(hit.point.z, 5.5f, 0.01f);
    // The normal points from the touched edge to the sphere's centre: (0 - 0.4, 5.2 - 5.5) / 0.5 =
    // (-0.8, -0.6) in x and z.
    EXPECT_NEAR(hit.normal.x, -0.8f, 0.02f);
    EXPECT_NEAR(hit.normal.z, -0.6f, 0.02f);
    // Starting inside the floor, the floor is not reported.
    EXPECT_FALSE(Physics::SphereCast(Ray(Vector3(0, 0.2f, 0), Vector3::back), 0.5f, 5.0f));
    // Started clear of the floor, the same kind of cast does report it. The distance is how far
    // the centre travels, 5 - 0.5 = 4.5, and not how far away the surface is.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 5, 0), 0.5f, Vector3::down, hit));
    EXPECT_EQ(NameOf(hit), "floor");
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 0.01f);
}

// The two spheres reach in to 1.2 - 0.5 = 0.7 from the origin, inside the query's radius of 1,
// though their centres are outside it. The results are expected in the order in which the objects
// were made.
TEST_F(PhysicsQueries, OverlapSphereAndCheckSphereFindWhatTouches) {
    Box("a", {0, 0, 0});
    Sphere("b", {1.2f, 0, 0}, 0.5f);
    Sphere("trigger", {-1.2f, 0, 0}, 0.5f, true);
    Box("far", {10, 0, 0});
    std::vector<Collider*> found = Physics::OverlapSphere(Vector3::zero, 1.0f);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->name(), "a");
    EXPECT_EQ(found[1]->name(), "b");
    EXPECT_EQ(found[2]->name(), "trigger");
    EXPECT_EQ(Physics::OverlapSphere(Vector3::zero, 1.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore)
                  .size(),
              2u);
    // The far box's top is at y 0.5. A sphere of radius 1 reaches down to 0.4 from y 1.4 and
    // touches it, but from y 1.6 it stops at 0.6.
    EXPECT_TRUE(Physics::CheckSphere(Vector3(10, 1.4f, 0), 1.0f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(10, 1.6f, 0), 1.0f));
}

// The pair is set as (7, 3) and read both ways round, then cleared in the other order, so the
// order of the arguments must not matter.
TEST_F(PhysicsQueries, TheLayerCollisionMatrixIsSymmetric) {
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 7));
    Physics::IgnoreLayerCollision(7, 3);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 7));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(7, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 3));
    Physics::IgnoreLayerCollision(3, 7, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(7, 3));
    // Layers run from 0 to 31, so 40 is refused with a warning.
    Physics::IgnoreLayerCollision(40, 3);
    EXPECT_EQ(log_.Count(LogLevel::Warning, "IgnoreLayerCollision"), 1);
}
