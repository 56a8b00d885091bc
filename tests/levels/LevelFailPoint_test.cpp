/*
 * Checks that a level is lost when a creature that counts as a target enters the escape volume,
 * and that other bodies entering it change nothing. The fixture loads the level, gives its
 * creatures physics bodies and hit zones, adds the volume and closes the briefing, so each test
 * starts in play. Tests then move a body into the volume, run frames so that physics reports the
 * overlap, and read the analytics count and the level state flags.
 */
#include "tests/levels/LevelSceneTest.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/SO_MainManager.h"
#include "levels/LevelFailPoint.h"
#include "levels/LevelHandler.h"

namespace {

using namespace KorvelScripts;
using engine::GameObject;
using engine::Vector3;

// A level whose creatures move as kinematic bodies with one box hit zone each, and an escape volume.
class LevelFailPointTest : public hunt::test::LevelSceneTest {
protected:
    void SetUp() override {
        LoadLevel();
        // The body sits on the creature's root and the box on its BodyPart child, so what enters
        // the volume is a child collider, not the creature's own object.
        for (const engine::Ref<AICharacter>& creature : handlers_.at(0)->aiCharacters) {
            engine::Rigidbody* body = creature->gameObject()->AddComponent<engine::Rigidbody>();
            body->SetIsKinematic(true);
            GameObject* zone = creature->GetComponentInChildren<BodyPart>(true)->gameObject();
            zone->AddComponent<engine::BoxCollider>(Vector3{1.0f, 1.0f, 1.0f});
        }
        GameObject* volume = GameObject::Create("Escape Zone", levelRoots_.at(0)->transform());
        volume->transform()->SetPosition(kEscape);
        volume->AddComponent<engine::BoxCollider>(Vector3{4.0f, 4.0f, 4.0f})->SetIsTrigger(true);
        volume->AddComponent<LevelFailPoint>();
        CloseBriefing();
        Frames(2);
    }

    // Moves creature `index` of the level into the escape volume and lets physics see it.
    void RunIntoTheVolume(std::size_t index) {
        handlers_.at(0)->aiCharacters.at(index)->transform()->SetPosition(kEscape);
        Frames(3);
    }

    // Creatures start at x = 10, 20 and 30, far from this volume, so none touches it before a test
    // moves it.
    static constexpr Vector3 kEscape{-40.0f, 0.0f, 5.0f};
};

TEST_F(LevelFailPointTest, CountedTargetReachingTheVolumeFailsTheLevel) {
    ASSERT_EQ(Events("ClubHunt_Levels_1_Fail"), 0);
    RunIntoTheVolume(0);
    // Exactly one event is expected although the creature stays inside for three frames.
    EXPECT_EQ(Events("ClubHunt_Levels_1_Fail"), 1);
    EXPECT_FALSE(main_->TempData.IsLevelPlaying);
    EXPECT_FALSE(main_->TempData.IsLevelPassed);
}

TEST_F(LevelFailPointTest, UncountedCreatureAndPlainCollidersAreIgnored) {
    handlers_.at(0)->aiCharacters.at(2)->incrementAnimalKilledCounter = false;
    RunIntoTheVolume(2);
    // The rock has a body and a collider but no AICharacter.
    GameObject* rock = GameObject::Create("Rolling Rock");
    rock->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    rock->AddComponent<engine::BoxCollider>(Vector3{1.0f, 1.0f, 1.0f});
    rock->transform()->SetPosition(kEscape);
    Frames(3);
    EXPECT_EQ(Events("ClubHunt_Levels_1_Fail"), 0);
    EXPECT_TRUE(main_->TempData.IsLevelPlaying);
}

} // namespace
