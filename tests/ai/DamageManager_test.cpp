/*
 * Checks how DamageManager takes hits and what a kill sets off: the animal is hidden, the kill is
 * counted and a dead body may be left for a while. Two counters are followed, TargetsKilled in the
 * shared game state and the static LevelManager::deers, which counts down. The five-argument
 * ApplyDamage settles a kill at once, while the three-argument one leaves it to the next frame.
 */
#include "ai/DamageManager.h"
#include "classic/LevelManager.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/SO_MainManager.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// An older animal on a classic scene's mission controller, with two dead-body variants.
class DamageManagerTest : public hunt::test::FrameworkFixture {
protected:
    // Both counters outlive a single animal, so they are set to known values here. The body
    // template is registered before the prefabs that name it are put in the list.
    DamageManagerTest() {
        engine::Prefabs::Register("Test_DeadBody", [] { return GameObject::Create("Dead Deer"); });
        GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        LevelManager::deers = 3;
        state_ = KorvelScripts::SO_MainManager::Instance();
        state_->TempData.TargetsKilled = 0;
        animal_ = GameObject::Create("Deer")->AddComponent<DamageManager>();
        animal_->deadbody = {engine::Prefab("Test_DeadBody"), engine::Prefab("Test_DeadBody")};
        Frames(1);
    }

    // Accepts the name with or without "(Clone)", so the count does not depend on whether
    // instantiating adds the suffix.
    int DeadBodies() const {
        int found = 0;
        for (GameObject* go : GameObject::All()) {
            found += go->name() == "Dead Deer(Clone)" || go->name() == "Dead Deer" ? 1 : 0;
        }
        return found;
    }

    KorvelScripts::SO_MainManager* state_ = nullptr;
    DamageManager* animal_ = nullptr;
};

TEST_F(DamageManagerTest, KillingHitHidesTheAnimalCountsOnceAndLeavesABodyForFiveSeconds) {
    // The animal starts with 100 health, so this hit kills exactly. The 40 is the shot's distance,
    // kept in distancedamage.
    animal_->ApplyDamage(100, Vector3::forward, 40.0f, 1, "Untagged");
    EXPECT_FALSE(animal_->gameObject()->activeSelf());
    EXPECT_EQ(state_->TempData.TargetsKilled, 1);
    EXPECT_EQ(LevelManager::deers, 2);
    EXPECT_FLOAT_EQ(animal_->distancedamage, 40.0f);
    EXPECT_EQ(DeadBodies(), 1);

    // A hit on an animal already dead must change nothing: no second kill, and the distance stays
    // 40 instead of becoming 10.
    animal_->ApplyDamage(100, Vector3::forward, 10.0f, 1, "Untagged");
    EXPECT_EQ(state_->TempData.TargetsKilled, 1);
    EXPECT_EQ(LevelManager::deers, 2);
    EXPECT_FLOAT_EQ(animal_->distancedamage, 40.0f);

    // The two waits bracket the five seconds: the body is still there at 4.8 s and gone by 5.2 s.
    Seconds(4.8f);
    EXPECT_EQ(DeadBodies(), 1);
    Seconds(0.4f);
    EXPECT_EQ(DeadBodies(), 0);
}

TEST_F(DamageManagerTest, KillsCountEvenWithoutADeadBodyOfThatIndex) {
    struct Case {
        int suffix;
        const char* tag;
        int deersLeft;
    };
    // With one body in the list, 5 and -1 are outside it, yet the kill must still count. The
    // "NotIncluded" tag has a valid index but spares the deer counter: deers stays 3 while
    // TargetsKilled still goes to 1.
    for (const Case& c : {Case{5, "Untagged", 2}, Case{-1, "Untagged", 2}, Case{0, "NotIncluded", 3}}) {
        SCOPED_TRACE(c.suffix);
        LevelManager::deers = 3;
        state_->TempData.TargetsKilled = 0;
        auto* animal = GameObject::Create("Deer")->AddComponent<DamageManager>();
        animal->deadbody = {engine::Prefab("Test_DeadBody")};
        animal->ApplyDamage(150, Vector3::zero, 5.0f, c.suffix, c.tag);
        EXPECT_FALSE(animal->gameObject()->activeSelf());
        EXPECT_EQ(state_->TempData.TargetsKilled, 1);
        EXPECT_EQ(LevelManager::deers, c.deersLeft);
    }
}

TEST_F(DamageManagerTest, PartialHitsAddUpAndTheFrameCheckKillsAfterTheThreeArgumentHit) {
    animal_->ApplyDamage(60, Vector3::zero, 12.0f, 0, "Untagged");
    EXPECT_TRUE(animal_->gameObject()->activeSelf());
    EXPECT_EQ(animal_->hp, 40);
    // 100 - 60 leaves 40, and this hit takes the rest. The animal is still active right after the
    // call because this overload does not kill by itself; the check in the next frame does.
    animal_->ApplyDamage(40, Vector3::zero, 20.0f);
    EXPECT_TRUE(animal_->gameObject()->activeSelf());
    Frames(1);
    EXPECT_FALSE(animal_->gameObject()->activeSelf());
    EXPECT_EQ(LevelManager::deers, 2);
    EXPECT_EQ(DeadBodies(), 1);
}

TEST_F(DamageManagerTest, NoKillCountWhenTheAnimalSaysSo) {
    // The flag holds back TargetsKilled only. The deer counter still drops from 3 to 2.
    animal_->increaseKillCount = false;
    animal_->ApplyDamage(100, Vector3::zero, 1.0f, 0, "Untagged");
    EXPECT_EQ(state_->TempData.TargetsKilled, 0);
    EXPECT_EQ(LevelManager::deers, 2);
}

} // namespace
