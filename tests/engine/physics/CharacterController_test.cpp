/*
 * Drives a CharacterController through small hand-built scenes and checks where it stops, which
 * collision flags it returns and which hits it reports. The fixture lays a floor whose top is at y
 * = 0, and its helpers place walkers, blocks and ramps and feed them repeated moves. Expected
 * positions follow from the geometry less the skin width, for a capsule of radius 0.5 and height 2
 * with its lower end at the object's origin. Settle comes before walking, so that the walker
 * starts out resting on its skin.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Notes every controller hit on its object.
class HitLog : public Behaviour {
public:
    // Copies the hit, so the log can be read after the move that produced it has returned.
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
    std::vector<ControllerColliderHit> hits;
};

class Controllers : public hunt::test::EngineFixture {
protected:
    // The gap left between the capsule and what it rests against; a walker standing on the floor
    // has its origin at y = 0.08.
    static constexpr float kSkin = 0.08f;

    Controllers() {
        GameObject* floor = GameObject::Create("floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        // A slab 1 thick centred at y = -0.5 has its top at 0. It reaches 20 from the origin along
        // x and z.
        floor->AddComponent<BoxCollider>(Vector3(40, 1, 40));
    }

    CharacterController* Walker(const Vector3& position) {
        GameObject* go = GameObject::Create("walker");
        go->transform()->SetPosition(position);
        auto* cc = go->AddComponent<CharacterController>();
        // Raises the capsule's centre by half its height, which puts the object's position at its
        // feet.
        cc->SetCenter({0, 1, 0});
        return cc;
    }
    static GameObject* Block(const std::string& name, const Vector3& center, const Vector3& size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(center);
        go->AddComponent<BoxCollider>(size);
        return go;
    }
    // A ramp rising along +z from z = 0 at `degrees`, 4 wide, 10 long, then a flat top.
    static void Ramp(float degrees) {
        // The 10 is the horizontal run, so 30 degrees gives a rise of 5.77 and 60 degrees one of
        // 17.3.
        float rise = 10.0f * std::tan(degrees * Mathf::Deg2Rad);
        GameObject* go = GameObject::Create("ramp");
        // Two triangles make one sloping quad. They are wound so that the cross product of their
        // edges points up and back towards -z, the side the walkers come from.
        go->AddComponent<MeshCollider>(
            std::vector<Vector3>{{-2, 0, 0}, {2, 0, 0}, {2, rise, 10}, {-2, rise, 10}},
            std::vector<int>{0, 3, 2, 0, 2, 1});
    }
    // Walks forward `steps` moves of 5 cm with a little gravity each.
    static void Walk(CharacterController* cc, int steps, const Vector3& direction = Vector3::forward) {
        for (int i = 0; i < steps; ++i) {
            // Move takes a displacement, not a speed. The downward part renews the contact with
            // the ground on each move.
            cc->Move(direction * 0.05f + Vector3(0, -0.05f, 0));
        }
    }
    // Lets a walker placed with its feet exactly at y = 0 take up its resting height of 0.08
    // before anything is measured.
    static void Settle(CharacterController* cc) {
        for (int i = 0; i < 5; ++i) {
            cc->Move({0, -0.1f, 0});
        }
    }
};

} // namespace

TEST_F(Controllers, LandsWithTheBelowFlagAndStandsOnItsSkin) {
    CharacterController* cc = Walker({0, 2, 0});
    EXPECT_FALSE(cc->isGrounded());
    // Falls freely from 2 to 1, so no flag is set. The next move would end at -1 and is cut short
    // by the floor.
    CollisionFlags flags = cc->Move({0, -1, 0});
    EXPECT_EQ(flags, CollisionFlags::None);
    EXPECT_NEAR(cc->transform()->position().y, 1.0f, 1e-4f);
    flags = cc->Move({0, -2, 0});
    EXPECT_EQ(flags, CollisionFlags::Below);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Below);
    EXPECT_NEAR(cc->transform()->position().y, kSkin, 0.005f);
    cc->Move({0, 0.5f, 0});
    EXPECT_FALSE(cc->isGrounded()) << "a move up leaves the ground";
}

TEST_F(Controllers, HitsACeilingWithTheAboveFlag) {
    Block("ceiling", {0, 3.5f, 0}, {4, 1, 4});
    CharacterController* cc = Walker({0, 0, 0});
    CollisionFlags flags = cc->Move({0, 2, 0});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
    // The ceiling's underside is at 3.5 - 0.5 = 3. Taking off the capsule's height of 2 and the
    // skin leaves the feet at 0.92.
    EXPECT_NEAR(cc->transform()->position().y, 3.0f - 2.0f - kSkin, 0.005f);
}

TEST_F(Controllers, StopsAtAWallWithTheSidesFlag) {
    Block("wall", {0, 1.5f, 3}, {6, 3, 1});
    CharacterController* cc = Walker({0, 0, 0});
    Settle(cc);
    CollisionFlags flags = CollisionFlags::None;
    for (int i = 0; i < 100; ++i) {
        // A hundred moves ask for 5 m, but the wall's face at z = 2.5 stops the centre at 1.92.
        // The flags kept are therefore those of a move made against both wall and floor.
        flags = cc->Move({0, -0.05f, 0.05f});
    }
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
    EXPECT_NEAR(cc->transform()->position().z, 2.5f - 0.5f - kSkin, 0.01f);
    EXPECT_NEAR(cc->transform()->position().y, kSkin, 0.01f);
}

TEST_F(Controllers, SlidesAlongAWallItMeetsAtAnAngle) {
    Block("wall", {0, 1.5f, 3}, {20, 3, 1});
    CharacterController* cc = Walker({0, 0, 0});
    Settle(cc);
    Vector3 diagonal = Vector3(1, 0, 1).normalized();
    Walk(cc, 100, diagonal);
    EXPECT_NEAR(cc->transform()->position().z, 2.5f - 0.5f - kSkin, 0.01f);
    // 5 m along the diagonal has 3.54 m in x, so more than 3 shows that the wall took away only
    // the z part.
    EXPECT_GT(cc->transform()->position().x, 3.0f) << "the sideways part of the move carries on";
}

TEST_F(Controllers, ClimbsStepsUpToItsStepOffset) {
    struct Case {
        float stepHeight;
        float stepOffset;
        bool climbs;
    };
    // The second case has height and offset equal, so the limit is inclusive. In the last one an
    // offset of 0 leaves even the low step unclimbed.
    const Case cases[] = {{0.3f, 0.4f, true}, {0.3f, 0.3f, true}, {0.5f, 0.4f, false}, {0.3f, 0.0f, false}};
    for (const Case& c : cases) {
        // The block stands on the floor and spans z = 1 to 3, so a capsule stopped at its face has
        // its centre short of 1 - 0.5.
        GameObject* step = Block("step", {0, c.stepHeight * 0.5f, 2}, {4, c.stepHeight, 2});
        CharacterController* cc = Walker({0, 0, 0});
        cc->SetStepOffset(c.stepOffset);
        Settle(cc);
        Walk(cc, 60);
        Vector3 p = cc->transform()->position();
        if (c.climbs) {
            EXPECT_GT(p.z, 2.0f) << c.stepHeight << " / " << c.stepOffset;
            EXPECT_NEAR(p.y, c.stepHeight + kSkin, 0.01f) << c.stepHeight << " / " << c.stepOffset;
            EXPECT_TRUE(cc->isGrounded());
        } else {
            EXPECT_LT(p.z, 1.0f - 0.5f) << c.stepHeight << " / " << c.stepOffset;
            EXPECT_NEAR(p.y, kSkin, 0.01f) << c.stepHeight << " / " << c.stepOffset;
        }
        // Both go at once, so that the next case's block and walker do not share the space with
        // these.
        Object::DestroyImmediate(step);
        Object::DestroyImmediate(cc->gameObject());
    }
}

TEST_F(Controllers, WalksUpSlopesOnlyWithinItsSlopeLimit) {
    struct Case {
        float degrees;
        float slopeLimit;
        bool climbs;
    };
    // 44 and 50 degrees lie on either side of the limit of 45, and 60 degrees is tried with a
    // limit below it and one above it.
    const Case cases[] = {{30, 45, true}, {60, 45, false}, {60, 65, true}, {44, 45, true}, {50, 45, false}};
    for (const Case& c : cases) {
        Ramp(c.degrees);
        CharacterController* cc = Walker({0, 0, -1.5f});
        cc->SetSlopeLimit(c.slopeLimit);
        Settle(cc);
        Walk(cc, 80); // 4 m towards the ramp, whose foot is 1.5 m ahead
        Vector3 p = cc->transform()->position();
        if (c.climbs) {
            EXPECT_GT(p.y, 1.0f) << c.degrees << " / " << c.slopeLimit;
            EXPECT_TRUE(cc->isGrounded()) << c.degrees << " / " << c.slopeLimit;
        } else {
            EXPECT_LT(p.y, 0.35f) << c.degrees << " / " << c.slopeLimit;
            EXPECT_LT(p.z, 0.3f) << c.degrees << " / " << c.slopeLimit;
        }
        // Ramp returns nothing, so the object is looked up by name. That finds the right one
        // because each case removes its ramp before the next is made.
        Object::DestroyImmediate(GameObject::Find("ramp"));
        Object::DestroyImmediate(cc->gameObject());
    }
}

TEST_F(Controllers, TheSlopeLimitMayChangeBetweenMoves) {
    Ramp(60);
    CharacterController* cc = Walker({0, 0, -1.5f});
    Settle(cc);
    // 2 m of walking more than covers the 1.5 m to the foot, so the walker is already against the
    // ramp when the limit changes.
    Walk(cc, 40);
    EXPECT_LT(cc->transform()->position().y, 0.35f);
    cc->SetSlopeLimit(65);
    Walk(cc, 40);
    EXPECT_GT(cc->transform()->position().y, 1.0f);
}

TEST_F(Controllers, SlidesDownGroundTooSteepToStandOn) {
    Ramp(60);
    // At z = 2 the ramp is 2 * tan 60 = 3.46 high, so the walker starts in the air above it. The
    // moves have no z part, so reaching z < 0 comes from sliding alone.
    CharacterController* cc = Walker({0, 6, 2});
    for (int i = 0; i < 200; ++i) {
        cc->Move({0, -0.1f, 0});
    }
    Vector3 p = cc->transform()->position();
    EXPECT_LT(p.z, 0.0f) << "gravity carried it off the slope";
    EXPECT_NEAR(p.y, kSkin, 0.01f);
}

TEST_F(Controllers, APositionSetOnTheTransformSticks) {
    CharacterController* cc = Walker({0, 0, 0});
    Settle(cc);
    cc->transform()->SetPosition({5, 3, 5});
    // The move has to start from the new position: 3 - 0.1 = 2.9, with nothing near enough below
    // to stop it.
    cc->Move({0, -0.1f, 0});
    EXPECT_NEAR(cc->transform()->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(cc->transform()->position().y, 2.9f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(5, 10, 5), Vector3::down, hit));
    EXPECT_EQ(hit.collider, cc) << "its collider moved with it";
}

TEST_F(Controllers, ReportsEachHitToItsObjectsBehaviours) {
    GameObject* wall = Block("wall", {0, 1.5f, 3}, {6, 3, 1});
    CharacterController* cc = Walker({0, 0, 0});
    auto* log = cc->gameObject()->AddComponent<HitLog>();
    cc->Move({0, -0.5f, 0});
    ASSERT_FALSE(log->hits.empty());
    // Refers into the log's vector, so it must not be used once the log is cleared below.
    const ControllerColliderHit& ground = log->hits.back();
    EXPECT_EQ(ground.gameObject()->name(), "floor");
    EXPECT_EQ(ground.controller, cc);
    EXPECT_NEAR(ground.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(ground.moveDirection.y, -1.0f, 1e-4f);
    EXPECT_NEAR(ground.point.y, 0.0f, 0.01f);
    log->hits.clear();
    cc->Move({0, 0, 3});
    bool sawWall = false;
    // One move may report several hits, so the wall's is picked out by its object.
    for (const ControllerColliderHit& h : log->hits) {
        if (h.collider->gameObject() == wall) {
            sawWall = true;
            EXPECT_NEAR(h.normal.z, -1.0f, 1e-3f);
            EXPECT_NEAR(h.moveDirection.z, 1.0f, 1e-4f);
            // This is the length asked for, not the 1.92 m that the walker can cover before the
            // wall stops it.
            EXPECT_NEAR(h.moveLength, 3.0f, 1e-4f);
            EXPECT_NEAR(h.point.z, 2.5f, 0.01f);
            EXPECT_EQ(h.transform(), wall->transform());
        }
    }
    EXPECT_TRUE(sawWall);
}

TEST_F(Controllers, IgnoresTheCollidersOnItsOwnObjectAndBelow) {
    CharacterController* cc = Walker({0, 0, 0});
    GameObject* head = GameObject::Create("head", cc->transform());
    // The sphere reaches forward to z = 0.6, past the capsule's 0.5, so it would hold the walker
    // back if it counted. The whole 20 * 0.05 = 1 m has to be covered.
    head->transform()->SetLocalPosition({0, 1.6f, 0.3f});
    head->AddComponent<SphereCollider>(0.3f);
    Settle(cc);
    Walk(cc, 20);
    EXPECT_NEAR(cc->transform()->position().z, 1.0f, 1e-3f);
}

TEST_F(Controllers, TinyMovesAreNotMade) {
    CharacterController* cc = Walker({0, 1, 0});
    // Half a millimetre is too short to be carried out: the position stays as it was and no
    // velocity results.
    EXPECT_EQ(cc->Move({0, 0, 0.0005f}), CollisionFlags::None);
    EXPECT_FLOAT_EQ(cc->transform()->position().z, 0.0f);
    EXPECT_EQ(cc->velocity(), Vector3::zero);
}

TEST_F(Controllers, SimpleMoveFallsUnderGravityAndWalks) {
    CharacterController* cc = Walker({0, 3, 0});
    // Driven from the physics step like the game's motors.
    struct Driver : Behaviour {
        CharacterController* cc = nullptr;
        bool grounded = false;
        void FixedUpdate() override { grounded = cc->SimpleMove({2, 5, 0}); }
    };
    auto* driver = cc->gameObject()->AddComponent<Driver>();
    // Has to be set before time runs, because FixedUpdate uses the pointer without a check.
    driver->cc = cc;
    Seconds(2.0f);
    EXPECT_TRUE(driver->grounded);
    EXPECT_NEAR(cc->transform()->position().y, kSkin, 0.01f);
    // 2 m/s for 2 s makes 4 m, so the walker also has to move sideways while it is still falling.
    EXPECT_NEAR(cc->transform()->position().x, 2.0f * 2.0f, 0.1f);
    EXPECT_NEAR(cc->velocity().x, 2.0f, 0.01f) << "velocity is the displacement over the step time";
    EXPECT_NEAR(cc->velocity().z, 0.0f, 1e-4f) << "SimpleMove ignores the speed's y";
}

TEST_F(Controllers, RaysHitItsCapsuleAndPassOutFromInside) {
    CharacterController* cc = Walker({0, 0, 0});
    Block("target", {0, 1, 5}, Vector3::one);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, -5), Vector3::forward, hit));
    EXPECT_EQ(hit.collider, cc);
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-4f);
    // This ray starts inside the capsule, which must not count as a hit. At y = 1.2 it goes on to
    // meet the target, which spans y = 0.5 to 1.5.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1.2f, 0), Vector3::forward, hit));
    EXPECT_EQ(hit.collider->name(), "target");
}

TEST_F(Controllers, MoveOnAnInactiveControllerDoesNothing) {
    CharacterController* cc = Walker({0, 2, 0});
    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move({0, -1, 0}), CollisionFlags::None);
    EXPECT_FLOAT_EQ(cc->transform()->position().y, 2.0f);
    EXPECT_EQ(log_.Count(LogLevel::Warning, "not active"), 1);
}

TEST_F(Controllers, WalksOverATerrainStayingOnTheGround) {
    const int resolution = 65;
    std::vector<float> heights(static_cast<std::size_t>(resolution) * resolution);
    for (int z = 0; z < resolution; ++z) {
        for (int x = 0; x < resolution; ++x) {
            heights[static_cast<std::size_t>(z) * resolution + x] =
                0.5f + 0.25f * std::sin(x * 0.2f) * std::cos(z * 0.15f);
        }
    }
    GameObject* ground = GameObject::Create("terrain");
    // 65 samples over 64 m lie 1 m apart, and the offset of -32 centres the terrain on the origin.
    ground->transform()->SetPosition({-32, 0, -32});
    ground->AddComponent<TerrainCollider>(resolution, Vector3(64, 8, 64), heights);
    CharacterController* cc = Walker({0, 8, 0});
    // Allows up to 12 m of fall and stops at the first contact, so the walk below starts from the
    // ground.
    for (int i = 0; i < 120 && !cc->isGrounded(); ++i) {
        cc->Move({0, -0.1f, 0});
    }
    ASSERT_TRUE(cc->isGrounded());
    // Pressed down by as much as it walks, like the game's motor, so that it follows the ground downhill.
    int airborne = 0;
    Vector3 walk(4.0f / 60.0f, 0.0f, 1.5f / 60.0f);
    for (int i = 0; i < 240; ++i) {
        // The walk is 0.071 m long; the push down is that or the step offset, whichever is larger.
        cc->Move(walk + Vector3::down * std::max(cc->stepOffset(), walk.magnitude()));
        airborne += cc->isGrounded() ? 0 : 1;
        RaycastHit below;
        Vector3 p = cc->transform()->position();
        // The ray starts within the controller's own capsule and relies on passing out of it to
        // find the ground.
        ASSERT_TRUE(Physics::Raycast(p + Vector3::up * 0.5f, Vector3::down, below, 5.0f,
                                     Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
        // On a slope the rounded lower end touches the ground to one side, so the gap straight
        // below is wider than the skin. The extra 0.1 allows for that.
        EXPECT_LT(p.y - below.point.y, kSkin + 0.1f) << "frame " << i;
    }
    EXPECT_EQ(airborne, 0);
    // 240 moves of 4/60 m ask for 16 m in x, so hardly any of the walk may be lost on the bumps.
    EXPECT_GT(cc->transform()->position().x, 15.0f);
}
