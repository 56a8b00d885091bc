/*
 * Flies projectiles through simulated frames and checks when they move, when a splash appears and
 * when the projectile and its copies are removed. The fixture builds one idle projectile per test,
 * and a test sets it off with one of the two launch calls: a free flight or a flight at an enemy.
 * Tests that need a second run restart the engine and then register the templates and build a
 * projectile again. Results are read from positions and from the names and active state of the
 * objects in the world.
 */
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "player/ProjectileController.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

// A projectile at the origin flying toward (0, 0, 10), with splash templates that note every copy.
class ProjectileTest : public hunt::test::EngineFixture {
protected:
    ProjectileTest() {
        engine::Prefabs::Register("Splash", [] { return GameObject::Create("Splash"); });
        engine::Prefabs::Register("EnemySplash", [] { return GameObject::Create("EnemySplash"); });
        GameObject* go = GameObject::Create("Projectile");
        projectile_ = go->AddComponent<ProjectileController>();
        projectile_->interpolationRate = 2.0f;
        projectile_->targetPosition = {0.0f, 0.0f, 10.0f};
        // The templates are switched off, so a search for active copies cannot pick up the
        // template itself.
        projectile_->splashParticles = engine::Prefabs::Spawn("Splash");
        projectile_->splashParticles->SetActive(false);
        projectile_->splashParticlesOnEnemy = engine::Prefabs::Spawn("EnemySplash");
        projectile_->splashParticlesOnEnemy->SetActive(false);
        projectileObject_ = go;
    }

    // Copies of a template by name, active ones only unless asked.
    std::vector<GameObject*> Copies(const std::string& name, bool activeOnly = true) {
        std::vector<GameObject*> out;
        for (GameObject* go : GameObject::All()) {
            // The opening bracket is part of the prefix, so an object called just "Splash" does
            // not match, nor does one whose name merely goes on with other letters.
            if (go->name().starts_with(name + "(") && (!activeOnly || go->activeSelf())) {
                out.push_back(go);
            }
        }
        return out;
    }

    ProjectileController* projectile_;
    // Turns false once the object is destroyed, which lets a test ask whether the projectile is
    // gone; the raw projectile_ must not be used after that.
    engine::Ref<GameObject> projectileObject_;
};

TEST_F(ProjectileTest, StandsStillUntilLaunched) {
    Seconds(2.0f);
    EXPECT_TRUE(projectileObject_);
    EXPECT_EQ(projectile_->transform()->position(), Vector3::zero);
    EXPECT_TRUE(Copies("Splash").empty());
}

// With the stop at 1.0 s, the checks fall at 0.9 s (no splash), 1.05 s (splash shown, projectile
// still there), 1.17 s (projectile gone, splash kept) and 2.17 s (splash gone). The three step
// sizes show that these times do not depend on the frame rate.
TEST_F(ProjectileTest, AFreeFlightSplashesOnceAtItsPointAfterOneSecondAndIsGoneJustAfter) {
    for (float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        SCOPED_TRACE(dt);
        Restart();
        engine::Prefabs::Register("Splash", [] { return GameObject::Create("Splash"); });
        GameObject* go = GameObject::Create("Projectile");
        auto* projectile = go->AddComponent<ProjectileController>();
        engine::Ref<GameObject> self(go);
        projectile->interpolationRate = 2.0f;
        projectile->targetPosition = {0.0f, 0.0f, 10.0f};
        GameObject* splashTemplate = engine::Prefabs::Spawn("Splash");
        splashTemplate->SetActive(false);
        projectile->splashParticles = splashTemplate;
        projectile->LaunchProjectile();
        auto splashes = [&] {
            int n = 0;
            for (GameObject* s : GameObject::All()) {
                n += s->name().starts_with("Splash(") && s != splashTemplate && s->activeSelf() ? 1 : 0;
            }
            return n;
        };
        Seconds(0.9f, dt);
        EXPECT_EQ(splashes(), 0);
        const float z = go->transform()->position().z;
        // Easing covers a share of the remaining distance, so the projectile nears 10 without
        // reaching it; at this rate it is at about 8.4 after 0.9 s.
        EXPECT_GT(z, 5.0f) << "eased most of the way";
        EXPECT_LT(z, 10.0f);
        Seconds(0.15f, dt);
        EXPECT_EQ(splashes(), 1);
        EXPECT_TRUE(self) << "still there the moment it stops";
        Seconds(0.12f, dt);
        EXPECT_FALSE(self) << "removed 0.1 s after it stops";
        EXPECT_EQ(splashes(), 1);
        Seconds(1.0f, dt);
        EXPECT_EQ(splashes(), 0) << "the splash lasts one second";
    }
}

TEST_F(ProjectileTest, AFreeFlightCountsRealTimeAndAnEnemyFlightGameTime) {
    engine::Time::SetTimeScale(0.5f);
    projectile_->LaunchProjectile();
    Seconds(0.5f);
    const float freeZ = projectile_->transform()->position().z;
    // Each of the 30 frames covers 2/60 of the remaining way although time runs at half speed,
    // which gives about 6.4.
    EXPECT_NEAR(freeZ, 10.0f * (1.0f - std::pow(1.0f - 2.0f / 60.0f, 30.0f)), 0.05f);
    // The enemy flight starts in a restarted engine, so the time scale, the template and the
    // projectile are all set up anew.
    Restart();
    engine::Time::SetTimeScale(0.5f);
    engine::Prefabs::Register("EnemySplash", [] { return GameObject::Create("EnemySplash"); });
    GameObject* go = GameObject::Create("Projectile");
    auto* onEnemy = go->AddComponent<ProjectileController>();
    onEnemy->interpolationRate = 2.0f;
    onEnemy->targetPosition = {0.0f, 0.0f, 10.0f};
    onEnemy->LaunchProjectileOnEnemyHit(GameObject::Create("Enemy"));
    Seconds(0.4f);
    // Here half speed halves the share to 1/60 per frame, so 24 frames give about 3.3; counted in
    // real time it would be about 5.6.
    EXPECT_NEAR(go->transform()->position().z, 10.0f * (1.0f - std::pow(1.0f - 1.0f / 60.0f, 24.0f)), 0.05f);
}

TEST_F(ProjectileTest, AnEnemyFlightLeavesOneSplashOnTheEnemyAndRemovesTheRest) {
    GameObject* enemy = GameObject::Create("Enemy");
    // The enemy stands two units beyond the target point, so a splash at z = 10 proves that it
    // keeps the point of impact and does not jump to the enemy's origin.
    enemy->transform()->SetPosition({0.0f, 0.0f, 12.0f});
    engine::Ref<GameObject> enemyRef(enemy);
    projectile_->LaunchProjectileOnEnemyHit(enemy);
    Frames(5);
    EXPECT_TRUE(Copies("EnemySplash").empty()) << "made but hidden until the stop";
    // Each frame of an enemy flight adds one hidden copy, hence five after five frames.
    EXPECT_EQ(Copies("EnemySplash", false).size(), 5u);
    Seconds(0.5f);
    std::vector<GameObject*> shown = Copies("EnemySplash");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->transform()->parent(), enemy->transform()) << "sticks to the enemy";
    EXPECT_EQ(shown[0]->transform()->position(), Vector3(0.0f, 0.0f, 10.0f));
    Seconds(0.15f);
    EXPECT_FALSE(projectileObject_);
    EXPECT_EQ(Copies("EnemySplash", false).size(), 1u) << "the copies no stop showed go with the projectile";
    Seconds(1.0f);
    EXPECT_TRUE(Copies("EnemySplash", false).empty());
    EXPECT_TRUE(enemyRef);
}

} // namespace
