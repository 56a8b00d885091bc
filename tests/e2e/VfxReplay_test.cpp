/*
 * Checks that pooled visual effects can be taken from a pool, run out their life span and be taken
 * again as if new. Each test builds a pool of one copy from JSON, spawns the copy, steps the
 * engine past the life span and spawns again elsewhere. Because the pool may not grow, the second
 * take must hand back the same object, so anything left over from the first run would show. Every
 * wait before a retake must exceed the pool's life span.
 */
#include "content/Content.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "framework/SO_PoolObject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// Pools of one copy each, so that the second take is the same object as the first.
class PooledEffects : public hunt::test::EngineFixture {
protected:
    void SetUp() override { hunt::content::RegisterAll(); }

    // The pool is built from JSON rather than in code, so loading its fields is exercised too. The
    // asset name carries the prefab name, which keeps the pools of one test's loop apart.
    KorvelScripts::SO_PoolObject* SingleCopyPool(const std::string& prefab, float lifeSpan) {
        std::string name = "Pool_Test_" + prefab;
        Resources::AddJson(name, {{"class", "SO_PoolObject"},
                                  {"GoToPool", prefab},
                                  {"StartQuantity", 1},
                                  {"CanGrow", false},
                                  {"LifeSpan", lifeSpan}});
        auto* pool = Resources::Load<KorvelScripts::SO_PoolObject>(name);
        pool->FncStartPool(GameObject::Create("Pool holder")->transform());
        return pool;
    }
    // Every live particle of the copy lies within `reach` of `spot`.
    static void ExpectBurstAt(GameObject* copy, const Vector3& spot, float reach) {
        int live = 0;
        for (ParticleSystem* particles : copy->GetComponentsInChildren<ParticleSystem>()) {
            // Particles are totalled over the copy and its children, so one system may be empty.
            // The final count check matters because the distance check passes on its own when
            // nothing was emitted.
            live += particles->particleCount();
            for (const Particle& p : particles->particles()) {
                EXPECT_LT(Vector3::Distance(p.position, spot), reach) << particles->gameObject()->name();
            }
        }
        EXPECT_GT(live, 5);
    }
};

} // namespace

TEST_F(PooledEffects, ABurstReplaysWhereverItIsTakenAgain) {
    for (const char* prefab : {"Vfx_GroundHit", "Vfx_FleshHit", "Vfx_WaterHit", "Vfx_WoodHit",
                               "Vfx_SniperMuzzle", "Vfx_ShotgunMuzzle"}) {
        SCOPED_TRACE(prefab);
        auto* pool = SingleCopyPool(prefab, 1.5f);
        GameObject* first = pool->Spawn({5, 1, 5}, Quaternion::LookRotation(Vector3::up));
        ASSERT_NE(first, nullptr);
        Frames(2);
        ExpectBurstAt(first, {5, 1, 5}, 1.0f);
        // With the two frames before it, 1.6 s outlasts the 1.5 s life span, so the copy has gone
        // back by itself.
        Seconds(1.6f);
        EXPECT_FALSE(first->activeSelf()) << "back in the pool";

        // The new spot is about 43 units from the first. A particle or an emitter left at the old
        // place is therefore far outside the reach of 1.
        GameObject* second = pool->Spawn({-20, 3, 40}, Quaternion::LookRotation(Vector3::up));
        ASSERT_EQ(second, first) << "the same copy, reused";
        Frames(2);
        ExpectBurstAt(second, {-20, 3, 40}, 1.0f);
        Seconds(1.6f);
    }
}

TEST_F(PooledEffects, AMuzzleFlashShowsBrieflyEachTime) {
    for (const char* prefab : {"Vfx_SniperMuzzle", "Vfx_ShotgunMuzzle"}) {
        SCOPED_TRACE(prefab);
        auto* pool = SingleCopyPool(prefab, 0.2f);
        // The second take proves that the flash is switched on again, since the first one leaves
        // it switched off.
        for (int take = 0; take < 2; ++take) {
            GameObject* copy = pool->Spawn({0, 1.5f, 0}, Quaternion());
            ASSERT_NE(copy, nullptr);
            GameObject* flash = copy->transform()->Find("Flash")->gameObject();
            Frames(1);
            EXPECT_TRUE(flash->activeInHierarchy()) << "take " << take;
            EXPECT_NE(flash->GetComponent<Light>(), nullptr);
            // About 0.1 s in, the copy is still within its 0.2 s life. The check reads the flash's
            // own active flag, so it passes only if the flash was switched off itself, not merely
            // hidden with its parent.
            Seconds(0.1f);
            EXPECT_FALSE(flash->activeSelf()) << "take " << take;
            Seconds(0.2f);
            EXPECT_FALSE(copy->activeSelf());
        }
    }
}

TEST_F(PooledEffects, AShellFallsFromWhereItIsPlacedAndStartsAtRestWhenReused) {
    auto* pool = SingleCopyPool("Vfx_SniperShell", 1.0f);
    GameObject* shell = pool->Spawn({0, 20, 0}, Quaternion());
    ASSERT_NE(shell, nullptr);
    Seconds(0.5f);
    float fallen = 20.0f - shell->transform()->position().y;
    // Half a second of free fall is 0.5 * 9.81 * 0.25, about 1.23 units. The slack of 0.4 allows
    // for the error of stepping in frames.
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.4f) << "a free fall";
    RaycastHit hit;
    // The ray runs straight down the shell's own column, from y 30 past the shell at about 18.8,
    // so a shell that could be hit would be.
    EXPECT_FALSE(Physics::Raycast({0, 30, 0}, Vector3::down, hit, 100.0f)) << "shots pass shells by";
    // 0.5 s and 0.6 s add up to 1.1 s, just past the life span of 1 s. The next take needs the
    // copy back.
    Seconds(0.6f);
    ASSERT_FALSE(shell->activeSelf());

    GameObject* again = pool->Spawn({10, 20, 10}, Quaternion());
    ASSERT_EQ(again, shell);
    Frames(1);
    Vector3 p = again->transform()->position();
    EXPECT_NEAR(p.x, 10.0f, 0.01f);
    EXPECT_NEAR(p.y, 20.0f, 0.05f) << "not carrying its old fall on";
    // After about a second of falling the shell moved at nearly 10 units a second. From rest, one
    // frame of gravity stays under 0.5 as long as the frame is shorter than about 0.05 s.
    EXPECT_LT(again->GetComponent<Rigidbody>()->velocity().magnitude(), 0.5f);
}
