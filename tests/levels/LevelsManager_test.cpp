/*
 * Tests how the level builder counts kills, pays rewards, records progress, trims the scene to the
 * selected level and replaces creatures in a duel. The tests share the scene fixture under an
 * alias and report kills by calling AnimalKilled on the builder with an animal asset, so no
 * creature has to be shot. Results are read from the global state asset, the level set, the HUD
 * label and the analytics counts. Settings that shape the level are made before LoadLevel.
 */
#include "tests/levels/LevelSceneTest.h"

#include "ai/AICharacter.h"
#include "engine/assets/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "framework/SO_Animal.h"
#include "framework/SO_Int.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "levels/LevelHandler.h"
#include "levels/LevelsManager.h"
#include "player/PlayerHandler.h"

#include <memory>

namespace {

using namespace KorvelScripts;
using engine::Ref;
using LevelsManagerTest = hunt::test::LevelSceneTest;

TEST_F(LevelsManagerTest, CountsEachTargetKindUntilTheLastTargetPassesTheLevel) {
    LoadLevel();
    CloseBriefing();
    // Two deer and one bear make three targets in total.
    EXPECT_EQ(main_->TempData.TargetsRemaining, 3);
    EXPECT_EQ(targetsLabel_->text(), "3 / 3");

    struct Kill {
        SO_Animal* animal;
        int remaining;
        const char* hud;
    };
    // The rows run in sequence on one level, so each expected value builds on the kills before it.
    const Kill kills[] = {
        {deer_, 2, "2 / 3"}, // a target
        {wolf_, 2, "2 / 3"}, // not a target of this level
        {deer_, 1, "1 / 3"}, // the second deer
        {deer_, 1, "1 / 3"}, // a third deer: its kind is done
    };
    for (const Kill& kill : kills) {
        builder_->AnimalKilled(kill.animal);
        EXPECT_EQ(main_->TempData.TargetsRemaining, kill.remaining) << kill.animal->name();
        EXPECT_EQ(targetsLabel_->text(), kill.hud) << kill.animal->name();
    }
    // What is left of each kind is held on the animal asset itself. It stops at zero: the third
    // deer neither makes it negative nor uses up the bear's share.
    EXPECT_EQ(deer_->TargetCount, 0);
    EXPECT_EQ(bear_->TargetCount, 1);
    EXPECT_EQ(Events("ClubHunt_Levels_1_Clear"), 0);
    EXPECT_TRUE(main_->TempData.IsLevelPlaying);

    builder_->AnimalKilled(bear_);
    EXPECT_EQ(main_->TempData.TargetsRemaining, 0);
    // Five kills were reported, but the wolf and the surplus deer do not count as hunts.
    EXPECT_EQ(main_->TempData.TotalHunts, 3);
    EXPECT_EQ(Events("ClubHunt_Levels_1_Clear"), 1);
    EXPECT_FALSE(main_->TempData.IsLevelPlaying);
    EXPECT_TRUE(main_->TempData.IsLevelPassed);
    // Pass reward 100 and 100 per target for three targets.
    EXPECT_EQ(main_->MoneyInBank, 400);
    // The selected index 0 equalled the passed count 0, so this win moves the count on.
    EXPECT_EQ(clubHunt_->levelsPassed, 1);
}

TEST_F(LevelsManagerTest, GlobalRewardsPayPassPlusEveryTargetAndTheDoubleRewardPaysItAgain) {
    auto passReward = std::make_unique<SO_Int>();
    passReward->Value = 50;
    auto singleReward = std::make_unique<SO_Int>();
    singleReward->Value = 10;
    main_->DefaultLevelPassReward = engine::Resources::Add("DefaultLevelPassReward", std::move(passReward));
    main_->DefaultSingleAnimalHuntReward =
        engine::Resources::Add("DefaultSingleReward", std::move(singleReward));
    main_->UseDefaultLevelPassReward = true;
    main_->UseDefaultSingleAnimalHuntReward = true;
    // A balance that is not zero shows that rewards are added to the money, not written over it.
    main_->MoneyInBank = 20;
    setup_.targets = {{"Deer", 3}, {"Bear", 2}};
    LoadLevel();
    CloseBriefing();

    for (SO_Animal* animal : {deer_, deer_, deer_, bear_, bear_}) {
        builder_->AnimalKilled(animal);
    }
    // The total reward is 50 for the pass plus 5 kills at 10 each, so 100, and 20 + 100 = 120. The
    // level's own reward of 100 is not used while the global defaults are on.
    EXPECT_EQ(main_->MoneyInBank, 120);
    EXPECT_EQ(main_->TempData.LevelReward, 50);
    EXPECT_EQ(main_->TempData.SingleAnimalHuntReward, 10);
    EXPECT_EQ(main_->TempData.TotalReward, 100);

    // Pays the stored TotalReward of 100 a second time: 120 + 100 = 220.
    gpm_->AddRewardToMoneyInBank();
    EXPECT_EQ(main_->MoneyInBank, 220);
}

// The passed count grows by one only when the selected index equals it. Indexes start at zero, so
// with five levels passed, index 5 is the sixth level and the first not yet beaten.
TEST_F(LevelsManagerTest, PassedCountAdvancesOnlyAtTheFrontier) {
    struct Case {
        int passed;
        int selected;
        int expected;
    };
    const Case cases[] = {
        {5, 2, 5}, // replaying below the frontier
        {5, 5, 6}, // the next playable level
        {8, 7, 8}, // the last level of a fully passed set
    };
    setup_.levelCount = 8;
    LoadLevel();
    // Each case writes both fields directly, so the cases do not depend on one another and one
    // loaded scene serves them all.
    for (const Case& c : cases) {
        clubHunt_->levelsPassed = c.passed;
        clubHunt_->selectedLevelIndex = c.selected;
        builder_->IncrementLevelsPassedCount();
        EXPECT_EQ(clubHunt_->levelsPassed, c.expected) << "passed " << c.passed << ", index " << c.selected;
    }
}

TEST_F(LevelsManagerTest, OnlyTheSelectedSetsBuilderSurvivesAndKeepsOnlyTheSelectedLevel) {
    setup_.secondBuilder = true;
    setup_.selectedLevel = 1;
    LoadLevel();

    // A Ref turns false once its object is destroyed, so these checks tell removal apart from mere
    // deactivation. They hold here because LoadLevel has already run the frames in which the
    // removal happens.
    EXPECT_FALSE(otherBuilderGo_);
    ASSERT_TRUE(builder_);
    EXPECT_EQ(LevelsManager::instance, builder_);
    // Three, not six: the fixture records roots for the played builder and not for the Adventure
    // one.
    ASSERT_EQ(levelRoots_.size(), 3u);
    EXPECT_FALSE(levelRoots_[0]);
    EXPECT_TRUE(levelRoots_[1]);
    EXPECT_FALSE(levelRoots_[2]);
    // The played root waits, inactive, for the briefing to close.
    EXPECT_FALSE(levelRoots_[1]->activeSelf());
    EXPECT_EQ(builder_->levelId, 1);
    EXPECT_TRUE(builder_->show_Health_Timer_Bar);
    EXPECT_TRUE(hudNavigation_->activeSelf());
}

TEST_F(LevelsManagerTest, DuelKillReplacesEveryCreatureWithAFreshCopyKeepingItsSettings) {
    // The mode has to be stored before the level loads, since isMultiplayer is already expected to
    // be set right after it.
    engine::PlayerPrefs::SetString("GameType", "multi");
    setup_.duelTemplates = true;
    LoadLevel();
    ASSERT_TRUE(gpm_->isMultiplayer);
    EXPECT_TRUE(matchmaking_->activeSelf());

    Ref<LevelHandler> handler = handlers_.at(0);
    // This copy keeps hold of the old creatures, because the kill overwrites the handler's list
    // slot by slot.
    std::vector<Ref<AICharacter>> old = handler->aiCharacters;
    ASSERT_EQ(old.size(), 3u);
    std::vector<engine::Vector3> places;
    for (std::size_t i = 0; i < old.size(); ++i) {
        AICharacter& o = *old[i];
        // Values built from k differ per creature, for example areaRange 7, 14 and 21, so settings
        // copied from the wrong creature would fail the checks below.
        float k = static_cast<float>(i + 1);
        o.isMapPointerOn = true;
        o.failLevelOnDeath = true;
        o.incrementAnimalKilledCounter = false;
        o.enmBehaviour = AICharacter::EnmBehaviours::Aggressive;
        o.enmStationType = AICharacter::EnmStationTypes::Patrol;
        o.runTowardsTargetPoint = true;
        o.patrolWaypointGroup = levelRoots_[0]->transform();
        o.patrolStartWaypointIndex = static_cast<int>(i) + 2;
        o.canStopAtEveryWaypoint = true;
        o.enmPatrolMethod = AICharacter::EnmPatrolMethods::PingPong;
        o.isTraversingForward = false;
        o.areaRange = 7.0f * k;
        o.enemy = gpm_->PlayerGo->transform();
        o.detectRange = 20.0f + k;
        o.alertRange = 30.0f + k;
        o.attackRange = 3.0f + k;
        o.enmActionAfterKillingEnemy = AICharacter::EnmActionsAfterKillingEnemy::EatEnemy;
        places.push_back(o.transform()->position());
    }

    builder_->AnimalKilled(deer_);
    // In a duel the kill leaves the count alone; in the single-player test above, the same first
    // deer lowers it from 3 to 2.
    EXPECT_EQ(main_->TempData.TargetsRemaining, 3);

    // The template follows the slot, not the kind of the old creature: slot 0 takes the deer
    // template, slot 1 the bear template even though it held a deer, and slot 2, past the end of
    // the two templates, takes the last one. The number at the end is the slot.
    const char* names[] = {"Deer Template(Clone) (0)", "Bear Template(Clone) (1)",
                           "Bear Template(Clone) (2)"};
    for (std::size_t i = 0; i < old.size(); ++i) {
        Ref<AICharacter> fresh = handler->aiCharacters[i];
        ASSERT_TRUE(fresh);
        EXPECT_FALSE(fresh == old[i]);
        EXPECT_EQ(fresh->name(), names[i]);
        EXPECT_EQ(fresh->transform()->parent(), levelRoots_[0]->transform());
        EXPECT_NEAR(engine::Vector3::Distance(fresh->transform()->position(), places[i]), 0.0f, 1e-4f);
        // The old creature's rotation can still be read here, because its removal takes effect
        // only when the next frame runs.
        EXPECT_NEAR(
            engine::Quaternion::Angle(fresh->transform()->rotation(), old[i]->transform()->rotation()), 0.0f,
            1e-3f);
        EXPECT_TRUE(fresh->gameObject()->activeSelf());
        // Everything not kept comes from the template.
        EXPECT_EQ(fresh->soAnimalType, i == 0 ? deer_ : bear_);
        // Must match the k used when the old creatures were set up.
        float k = static_cast<float>(i + 1);
        EXPECT_TRUE(fresh->isMapPointerOn);
        EXPECT_TRUE(fresh->failLevelOnDeath);
        EXPECT_FALSE(fresh->incrementAnimalKilledCounter);
        EXPECT_EQ(fresh->enmBehaviour, AICharacter::EnmBehaviours::Aggressive);
        EXPECT_EQ(fresh->enmStationType, AICharacter::EnmStationTypes::Patrol);
        EXPECT_TRUE(fresh->runTowardsTargetPoint);
        EXPECT_EQ(fresh->patrolWaypointGroup, levelRoots_[0]->transform());
        EXPECT_EQ(fresh->patrolStartWaypointIndex, static_cast<int>(i) + 2);
        EXPECT_TRUE(fresh->canStopAtEveryWaypoint);
        EXPECT_EQ(fresh->enmPatrolMethod, AICharacter::EnmPatrolMethods::PingPong);
        EXPECT_FALSE(fresh->isTraversingForward);
        EXPECT_FLOAT_EQ(fresh->areaRange, 7.0f * k);
        EXPECT_EQ(fresh->enemy, gpm_->PlayerGo->transform());
        EXPECT_FLOAT_EQ(fresh->detectRange, 20.0f + k);
        EXPECT_FLOAT_EQ(fresh->alertRange, 30.0f + k);
        EXPECT_FLOAT_EQ(fresh->attackRange, 3.0f + k);
        EXPECT_EQ(fresh->enmActionAfterKillingEnemy, AICharacter::EnmActionsAfterKillingEnemy::EatEnemy);
    }

    // One frame lets the pending removals happen, after which the old Refs are empty.
    Frames(1);
    for (const Ref<AICharacter>& o : old) {
        EXPECT_FALSE(o);
    }
    // The rig is not spawned again.
    EXPECT_EQ(engine::FindObjectsOfType<PlayerHandler>(true).size(), 1u);
}

} // namespace
