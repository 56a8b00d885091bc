/*
 * Checks the bullet templates behind the decisive shot, first as references held by each gun, then
 * in flight. The first test builds each gun and compares its bullet references with the content
 * lookup. The second skips the gun, spawns each template directly with a hand-made hit, and steps
 * frames until the bullet has removed itself. The time scale is global, so each flight sets it
 * before spawning and checks it afterwards.
 */
#include "content/prefabs/BulletPrefabs.h"

#include "content/prefabs/GunPrefabs.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Time.h"
#include "player/ActionBullet.h"
#include "player/Gun.h"
#include "player/bulletRotation.h"
#include "tests/player/ShotFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace hunt::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Each name serves twice: as the gun's prefab key and as the argument that looks up its action
// bullet.
constexpr const char* kGuns[] = {"Gun_SniperRifle", "Gun_BoltActionRifle", "Gun_PumpShotgun", "Gun_Crossbow"};

class BulletPrefabTests : public ShotFixture {};

TEST_F(BulletPrefabTests, EveryGunHandsItsDecisiveShotToItsOwnBulletTemplates) {
    hunt::content::prefabs::RegisterGunPrefabs();
    for (const char* name : kGuns) {
        SCOPED_TRACE(name);
        GameObject* held = engine::Object::Instantiate(engine::Prefab(name));
        auto* gun = held->GetComponent<Gun>();
        EXPECT_EQ(gun->sActionBullet.name(), hunt::content::prefabs::ActionBulletPrefabFor(name));
        // The comparison above would also pass if the lookup answered with the shared template's
        // name; this line rules that out.
        EXPECT_NE(gun->sActionBullet.name(), hunt::content::prefabs::kActionBulletPrefab) << "its own tuning";
        EXPECT_TRUE(gun->sActionBullet.valid());
        GameObject* older = engine::Object::Instantiate(gun->bulletslow);
        ASSERT_NE(older, nullptr);
        auto* legacy = older->GetComponent<bulletRotation>();
        ASSERT_NE(legacy, nullptr);
        // Expected true for the pump shotgun and false for the other three.
        EXPECT_EQ(legacy->Shootgun, std::string(name) == "Gun_PumpShotgun") << "the shotgun's nearer release";
        engine::Object::DestroyImmediate(older);
        engine::Object::DestroyImmediate(held);
    }
}

// At 60 frames a second, a decisive shot of any weapon at any hunting distance plays from the
// hand-over to the end in a few seconds of real time: long enough to be watched, short enough not
// to hold up the hunt.
TEST_F(BulletPrefabTests, EveryTemplateCarriesTheDecisiveShotToItsEndInAFewSeconds) {
    GameObject* rock = GameObject::Create("Target");
    auto* struck = rock->AddComponent<engine::BoxCollider>();
    for (const char* name : kGuns) {
        for (float distance : {8.0f, 40.0f, 150.0f}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(distance));
            // Set again in every round, because a finished flight is expected to leave the scale
            // at 1.
            engine::Time::SetTimeScale(0.02f); // as the gun leaves it
            GameObject* copy = engine::Object::Instantiate(
                engine::Prefab(hunt::content::prefabs::ActionBulletPrefabFor(name)),
                Vector3(0.1f, -0.05f, 0.0f), engine::Quaternion::identity);
            engine::Ref<ActionBullet> bullet = copy->GetComponent<ActionBullet>();
            engine::RaycastHit hit;
            hit.point = Vector3(0.0f, 0.0f, distance);
            hit.normal = Vector3::back;
            // No ray is cast, so the one collider can stand for the target at 8, 40 and 150 units
            // alike; only the hit point moves.
            hit.collider = struck;
            bullet->SpawnActionBullet(hit, nullptr);
            int frames = 0;
            bool arrivedByCap = false;
            // The reference turns empty when the bullet is destroyed, which ends the loop. The
            // bound of 1200 frames, 20 seconds, stops a bullet that never ends from hanging the
            // run, and the upper limit below then fails.
            while (bullet && frames < 60 * 20) {
                Frames(1);
                ++frames;
                // The bullet is tested again because the frame just run may have destroyed it. The
                // flag is raised if it is in its hit state once the flight limit has passed: a
                // limit of 4 seconds would mean frame 240 or later.
                if (bullet && bullet->isHit &&
                    frames >= static_cast<int>(bullet->maxFlightRealTime * 60.0f)) {
                    arrivedByCap = true;
                }
            }
            float seconds = static_cast<float>(frames) / 60.0f;
            EXPECT_FALSE(arrivedByCap) << "it arrives by flying there";
            // In frames, the flight has to last more than 90 and fewer than 360.
            EXPECT_GT(seconds, 1.5f);
            EXPECT_LT(seconds, 6.0f);
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        }
    }
}

} // namespace
} // namespace hunt::test
