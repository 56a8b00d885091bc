/*
 * Checks collider queries against shapes simple enough to work out by hand: bounds, closest
 * points, rays against one collider or the whole world, and the body a collider is attached to.
 * The tests build objects in the engine fixture, change a transform, a setting or the mesh data,
 * and query again to see that the change has taken effect. Where SyncTransforms is called, it
 * stands between the change to a transform and the reading of the result. Malformed mesh and
 * terrain data has to leave a usable collider and a warning in the log.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

using Colliders = hunt::test::EngineFixture;

TEST_F(Colliders, BoundsFollowShapeCentreScaleAndRotation) {
    GameObject* go = GameObject::Create("box");
    go->transform()->SetPosition({1, 2, 3});
    go->transform()->SetLocalScale({2, 1, 1});
    auto* box = go->AddComponent<BoxCollider>(Vector3(1, 2, 3), Vector3(0, 1, 0));
    // The scale doubles the x size of 1, and the local centre lifts y from 2 to 3.
    Bounds b = box->bounds();
    EXPECT_EQ(b.center, Vector3(1, 3, 3));
    EXPECT_EQ(b.size(), Vector3(2, 2, 3));
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Physics::SyncTransforms();
    // A quarter turn about y swaps the extents along x and z, so (2, 2, 3) becomes (3, 2, 2).
    EXPECT_EQ(box->bounds().size(), Vector3(3, 2, 2));
    box->SetEnabled(false);
    EXPECT_EQ(box->bounds().size(), Vector3::zero) << "a disabled collider has empty bounds";
}

TEST_F(Colliders, ClosestPointIsOnTheSurfaceOrThePointItselfInside) {
    GameObject* a = GameObject::Create("a");
    auto* box = a->AddComponent<BoxCollider>(Vector3(2, 2, 2));
    GameObject* b = GameObject::Create("b");
    b->transform()->SetPosition({10, 0, 0});
    auto* sphere = b->AddComponent<SphereCollider>(1.0f);
    GameObject* c = GameObject::Create("c");
    c->transform()->SetPosition({20, 0, 0});
    auto* capsule = c->AddComponent<CapsuleCollider>(0.5f, 3.0f);
    GameObject* d = GameObject::Create("d");
    d->transform()->SetPosition({30, 0, 0});
    std::vector<Vector3> cube{{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                              {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
    // No triangles are given: the hull comes from the eight corners alone.
    auto* hull = d->AddComponent<MeshCollider>(cube, std::vector<int>{}, true);

    EXPECT_EQ(box->ClosestPoint({5, 0.5f, 0}), Vector3(1, 0.5f, 0));
    EXPECT_EQ(box->ClosestPoint({0.2f, 0.1f, 0}), Vector3(0.2f, 0.1f, 0));
    EXPECT_EQ(sphere->ClosestPoint({10, 5, 0}), Vector3(10, 1, 0));
    // The height of 3 includes the round ends, so the top is at 1.5. The straight part reaches up
    // to y = 1, so at y = 0.5 the side is one radius from the axis, at x = 20.5.
    EXPECT_EQ(capsule->ClosestPoint({20, 5, 0}), Vector3(20, 1.5f, 0));
    EXPECT_EQ(capsule->ClosestPoint({23, 0.5f, 0}), Vector3(20.5f, 0.5f, 0));
    // The hull's surface point is allowed a hundredth of error, where the box, sphere and capsule
    // are compared for equality.
    Vector3 onHull = hull->ClosestPoint({35, 0, 0});
    EXPECT_NEAR(onHull.x, 31.0f, 0.01f);
    EXPECT_NEAR(onHull.y, 0.0f, 0.01f);
    EXPECT_EQ(hull->ClosestPoint({30.5f, 0, 0}), Vector3(30.5f, 0, 0));
}

TEST_F(Colliders, RaycastAgainstOneColliderIgnoresTheRest) {
    GameObject* near = GameObject::Create("near");
    near->transform()->SetPosition({0, 0, 2});
    near->AddComponent<BoxCollider>();
    GameObject* far = GameObject::Create("far");
    far->transform()->SetPosition({0, 0, 6});
    auto* target = far->AddComponent<SphereCollider>(0.5f);
    RaycastHit hit;
    ASSERT_TRUE(target->Raycast(Ray(Vector3::zero, Vector3::forward), hit, 100.0f));
    EXPECT_EQ(hit.collider, target);
    // The sphere's near side is 6 - 0.5 = 5.5 away. The box at z = 2 stands in between but is not
    // asked, and the limit of 5 below ends short of the sphere.
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    EXPECT_FALSE(target->Raycast(Ray(Vector3::zero, Vector3::forward), hit, 5.0f));
}

TEST_F(Colliders, AttachedRigidbodyIsTheNearestEnabledBodyAbove) {
    GameObject* root = GameObject::Create("root");
    auto* outer = root->AddComponent<Rigidbody>();
    outer->SetIsKinematic(true);
    GameObject* arm = GameObject::Create("arm", root->transform());
    GameObject* hand = GameObject::Create("hand", arm->transform());
    auto* grip = hand->AddComponent<SphereCollider>(0.1f);
    EXPECT_EQ(grip->attachedRigidbody(), outer);
    auto* inner = arm->AddComponent<Rigidbody>();
    inner->SetIsKinematic(true);
    // The arm is a closer ancestor of the hand than the root, so its body wins. Once that body is
    // disabled it is passed over and the root's counts again.
    EXPECT_EQ(grip->attachedRigidbody(), inner);
    inner->SetEnabled(false);
    EXPECT_EQ(grip->attachedRigidbody(), outer);
    // Re-parented away from both, it becomes static at the next step.
    hand->transform()->SetParent(nullptr);
    Physics::SyncTransforms();
    EXPECT_EQ(grip->attachedRigidbody(), nullptr);
}

TEST_F(Colliders, BadMeshAndTerrainDataIsLoggedAndSurvived) {
    GameObject* go = GameObject::Create("mesh");
    // Of the seven indices, 0, 1, 2 make a good triangle, 0, 1, 7 names a vertex beyond the three
    // given, and the last 0 starts a triangle that never ends. Only the first three are kept.
    auto* mesh = go->AddComponent<MeshCollider>(std::vector<Vector3>{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}},
                                                std::vector<int>{0, 1, 2, 0, 1, 7, 0});
    EXPECT_EQ(mesh->triangles().size(), 3u);
    EXPECT_EQ(log_.Count(LogLevel::Warning, "out of range"), 1);
    // The ray comes down inside the kept triangle, since x + z = 0.4 is less than 1.
    EXPECT_TRUE(Physics::Raycast(Vector3(0.2f, 1, 0.2f), Vector3::down));
    mesh->SetMesh({}, {});
    EXPECT_FALSE(Physics::Raycast(Vector3(0.2f, 1, 0.2f), Vector3::down))
        << "an empty mesh is hit by nothing";

    GameObject* ground = GameObject::Create("terrain");
    ground->transform()->SetPosition({10, 0, 0});
    // Resolution 4 needs 16 heights and gets 2, so the terrain falls back to a flat one of
    // resolution 2. The ray below lands at height 0, with no trace of the 0.5 values.
    auto* terrain =
        ground->AddComponent<TerrainCollider>(4, Vector3(8, 2, 8), std::vector<float>{0.5f, 0.5f});
    EXPECT_EQ(log_.Count(LogLevel::Warning, "stays flat"), 1);
    EXPECT_EQ(terrain->resolution(), 2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(12, 5, 2), Vector3::down, hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
}

TEST_F(Colliders, ShapeSettingsChangedAtRunTimeTakeEffect) {
    GameObject* go = GameObject::Create("ball");
    go->transform()->SetPosition({0, 0, 5});
    auto* sphere = go->AddComponent<SphereCollider>(0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    // The centre stays at z = 5, so the near side moves from 4.5 to 3.
    sphere->SetRadius(2.0f);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    sphere->SetCenter({0, 0, -1});
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -5), Vector3::forward, hit));
    // The centre is now at 5 - 1 = 4 and the ray starts at -5, so the distance is 9 less the
    // radius of 2.
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
    sphere->SetIsTrigger(true);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -5), Vector3::forward, Mathf::Infinity,
                                  Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
}
