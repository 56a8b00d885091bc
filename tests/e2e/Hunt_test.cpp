/*
 * Plays missions from briefing to outcome and checks that the game state, the texts on screen, the
 * money and the analytics counts agree, whether the level is passed, times out, loses a protected
 * creature or loses the player. Each test opens with StartLevel, FinishBriefing and CloseBriefing
 * in that order, since play begins only once the briefing is closed. Money and passed levels are
 * compared with values read before the hunt, because the loaded progress decides where they start.
 * ASSERT guards the steps that later lines depend on, EXPECT the independent checks.
 */
#include "tests/e2e/HuntFixture.h"

#include "ai/AICharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Handheld.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "levels/LevelHandler.h"
#include "levels/LevelsManager.h"
#include "levels/TextTyper.h"
#include "levels/Timer.h"
#include "player/FPSController.h"
#include "player/FPSInputController.h"
#include "player/Gun.h"
#include "player/GunHanddle.h"
#include "player/PlayerHandler.h"
#include "player/PlayerSpawnPoint.h"
#include "player/SelfDamage.h"
#include "ui/UiGamePlay.h"
#include "ui/UiScoreEntity.h"

#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <vector>

namespace hunt::test {
namespace {

using namespace KorvelScripts;
using engine::Vector3;

using Hunt = HuntFixture;

TEST_F(Hunt, TheFirstClubHuntMissionPlaysFromTheBriefingToThePass) {
    StartLevel("ClubHunt_Levels", 1);
    SO_Level& level = *Set().SoLevels.at(0);
    LevelHandler& root = *LevelsManager::instance->levelHandlers.at(0);
    Vector3 spawn = root.playerSpawnPoint->transform()->position();
    // The rig is placed 1.5 units above the spawn point, so a spawn at height 0 puts it at height
    // 1.5.
    EXPECT_TRUE(Rig().transform()->position() == spawn + Vector3(0.0f, 1.5f, 0.0f));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Gameplay_Day");
    // The level is loaded and its briefing is typing, but play has not begun; the flag turns true
    // only after CloseBriefing.
    EXPECT_FALSE(State().TempData.IsLevelPlaying);

    ASSERT_TRUE(FinishBriefing());
    EXPECT_EQ(Briefing().textComp->text(), level.DescriptionNew());
    EXPECT_EQ(Briefing().txtReward->text(), std::to_string(State().GetLevelPassRewardValue()));
    CloseBriefing();
    ASSERT_TRUE(State().TempData.IsLevelPlaying);
    EXPECT_FALSE(Briefing().Instructions->activeSelf());
    EXPECT_EQ(Hud().uiTexts.TargetsRemaining->text(), "1 / 1");

    // Read before the first shot, so that whatever the kills and the pass pay falls inside the
    // measured difference.
    int coins = State().MoneyInBank;
    // One pass reward plus one hunt reward per animal. With example values of 100 and 20, a
    // mission with one animal pays 120.
    int reward = State().GetLevelPassRewardValue() +
                 level.TotalAnimalsCount() * State().GetSingleAnimalHuntRewardValue();
    int passed = Set().levelsPassed;
    std::vector<AICharacter*> targets = Targets();
    // Checked before the hunt: with too few creatures flagged as targets, the loop below could
    // finish without completing the mission.
    ASSERT_EQ(static_cast<int>(targets.size()), level.TotalAnimalsCount());
    for (AICharacter* target : targets) {
        EXPECT_TRUE(HuntDown(*target)) << target->name();
    }
    EXPECT_EQ(State().TempData.TargetsRemaining, 0);
    EXPECT_EQ(Hud().uiTexts.TargetsRemaining->text(), "0 / 1");
    EXPECT_FALSE(State().TempData.IsLevelPlaying);
    EXPECT_TRUE(State().TempData.IsLevelPassed);
    EXPECT_EQ(State().MoneyInBank, coins + reward);
    EXPECT_EQ(Set().levelsPassed, passed + 1);
    // The event name is built from the set's name and the mission number counted from 1, not from
    // the list index.
    EXPECT_EQ(Events("ClubHunt_Levels_1_Clear"), 1);
}

TEST_F(Hunt, AfterThePassTheResultSceneLeadsToTheNextMissionWhosePassPaysItsOwnReward) {
    StartLevel("ClubHunt_Levels", 1);
    ASSERT_TRUE(FinishBriefing());
    CloseBriefing();
    int coins = State().MoneyInBank;
    for (AICharacter* target : Targets()) {
        // A surviving target would leave the mission unfinished and the result scene unreachable,
        // so a failed hunt ends the test here.
        ASSERT_TRUE(HuntDown(*target)) << target->name();
    }
    // Here the game's own total is checked against the bank; the second mission below computes its
    // reward from the level data instead.
    int firstReward = State().TempData.TotalReward;
    EXPECT_EQ(State().MoneyInBank, coins + firstReward);

    // The pass panels, then the result scene with its rows; the next mission is offered later.
    ASSERT_TRUE(
        RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "UILevelComplete"; }, 4.0f));
    Seconds(2.0f);
    EXPECT_EQ(Hud().clsResultScores.GrandTotal->txtValue->text(), std::to_string(firstReward));
    // The button must still be hidden two seconds into the result scene. Without this check, the
    // wait that follows would also accept a button that had been there from the start.
    EXPECT_FALSE(Hud().uiButtons.NextlevelBtn->activeSelf());
    ASSERT_TRUE(RunUntil([this] { return Hud().uiButtons.NextlevelBtn->activeSelf(); }, 5.0f));
    Click(*Hud().uiButtons.NextlevelBtn);
    // As in StartLevel, the scene loads at the end of one frame and the level starts in the next.
    Frames(2);

    // Mission 2, played from its own briefing.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Gameplay_Day");
    // Index 1 is the second mission, because the list counts from 0.
    EXPECT_EQ(Set().selectedLevelIndex, 1);
    ASSERT_TRUE(FinishBriefing());
    CloseBriefing();
    ASSERT_TRUE(State().TempData.IsLevelPlaying);
    SO_Level& second = *Set().SoLevels.at(1);
    int secondReward = State().GetLevelPassRewardValue() +
                       second.TotalAnimalsCount() * State().GetSingleAnimalHuntRewardValue();
    // Read again because the first reward is already in the bank; the difference must now hold the
    // second mission's pay alone.
    coins = State().MoneyInBank;
    for (AICharacter* target : Targets()) {
        EXPECT_TRUE(HuntDown(*target)) << target->name();
    }
    EXPECT_TRUE(State().TempData.IsLevelPassed);
    EXPECT_EQ(State().MoneyInBank, coins + secondReward);
    // The total starts over for each mission. If the first paid 120 and the second 140, this must
    // be 140, not 260.
    EXPECT_EQ(State().TempData.TotalReward, secondReward);
    EXPECT_EQ(Events("ClubHunt_Levels_2_Clear"), 1);
    ASSERT_TRUE(
        RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "UILevelComplete"; }, 4.0f));
    Seconds(2.0f);
    EXPECT_EQ(Hud().clsResultScores.GrandTotal->txtValue->text(), std::to_string(secondReward));
}

TEST_F(Hunt, ATimedMissionLeftAloneFailsWhenItsTimeRunsOut) {
    StartLevel("ClubHunt_Levels", 7);
    ASSERT_TRUE(Set().SoLevels.at(6)->TimeBased);
    ASSERT_TRUE(FinishBriefing());
    CloseBriefing();
    ASSERT_TRUE(State().TempData.IsLevelPlaying);
    // The countdown is the level's own; a shorter wait keeps the test quick.
    KorvelScripts::Timer::timeLeft = 2.0f;
    // About one of the two seconds is left after this, so the level must still be running.
    Seconds(1.0f);
    EXPECT_TRUE(State().TempData.IsLevelPlaying);
    // This brings the wait to 2.5 seconds, half a second past the end of the countdown.
    Seconds(1.5f);
    EXPECT_FALSE(State().TempData.IsLevelPlaying);
    EXPECT_FALSE(State().TempData.IsLevelPassed);
    EXPECT_EQ(Orchestrator().txtTimer->text(), "00:00");
    EXPECT_EQ(Events("ClubHunt_Levels_7_Fail"), 1);
    // The extra second gives a repeated timeout the chance to show up as a second event.
    Seconds(1.0f);
    EXPECT_EQ(Events("ClubHunt_Levels_7_Fail"), 1) << "the time runs out once";
}

TEST_F(Hunt, ShootingAProtectedCreatureFailsTheLevelThreeSecondsLater) {
    StartLevel("Adventure_Levels", 2);
    ASSERT_TRUE(FinishBriefing());
    CloseBriefing();
    AICharacter* goat = nullptr;
    // There is no early exit, so with several protected creatures the last one in the list is
    // used.
    for (AICharacter* creature : Creatures()) {
        if (creature->failLevelOnDeath) {
            goat = creature;
        }
    }
    ASSERT_NE(goat, nullptr) << "the level keeps its goats safe";
    // A protected creature is not a counted target, which is why the search goes through Creatures
    // and not Targets.
    EXPECT_FALSE(goat->incrementAnimalKilledCounter);
    engine::Ref<AICharacter> protectedGoat(goat);
    Seconds(0.7f);
    // The loop is written out instead of calling HuntDown because the checks below depend on how
    // long ago the creature died. With fixed one-second waits, the death lies at most about a
    // second back when the loop ends.
    for (int shot = 0; shot < 4 && protectedGoat->isAlive; ++shot) {
        AimAt(AimPoint(*protectedGoat));
        Fire();
        Seconds(1.0f);
    }
    ASSERT_FALSE(protectedGoat->isAlive);
    EXPECT_EQ(Events("Adventure_Levels_2_Fail"), 0);
    // If the creature died between 0 and 1 second before the loop ended, 1.5 to 2.5 seconds have
    // now passed, still short of three. The two seconds after that bring it to between 3.5 and
    // 4.5, so the fail must have come.
    Seconds(1.5f);
    EXPECT_EQ(Events("Adventure_Levels_2_Fail"), 0) << "not before three seconds";
    Seconds(2.0f);
    EXPECT_EQ(Events("Adventure_Levels_2_Fail"), 1);
    EXPECT_FALSE(State().TempData.IsLevelPlaying);
    EXPECT_FALSE(State().TempData.IsLevelPassed);
}

TEST_F(Hunt, ACreaturesStrikeUnderTheSingleHitRuleKillsThePlayerOnce) {
    StartLevel("ClubHunt_Levels", 6);
    ASSERT_TRUE(FinishBriefing());
    CloseBriefing();
    ASSERT_TRUE(State().UseSinglePlayerHitToKill);
    std::vector<AICharacter*> wolves = Creatures();
    // At least two attackers are needed, so that one of them strikes a player who is already dead.
    ASSERT_GE(wolves.size(), 2u);
    // The counter may hold vibrations from earlier, so only its increase is compared.
    int vibrations = engine::Handheld::vibrationCount();
    for (AICharacter* wolf : wolves) {
        wolf->TargetTag = "Player";
        wolf->playerHealthScript = &Health();
        // The strike is applied directly instead of waiting for the animal to reach the player. A
        // damage of 0.1 is deliberately tiny: only the single hit rule explains health falling to
        // exactly 0.
        wolf->FncApplyDamageToTarget(0.1f);
    }
    EXPECT_FLOAT_EQ(Health().health, 0.0f);
    EXPECT_FALSE(Health().IsAlive());
    EXPECT_EQ(Events("ClubHunt_Levels_6_Fail"), 1) << "one death, one fail";
    EXPECT_EQ(engine::Handheld::vibrationCount() - vibrations, 1);
    EXPECT_FALSE(State().TempData.IsLevelPlaying);
    PlayerHandler& handler = *engine::Ref<PlayerHandler>(Rig().GetComponent<PlayerHandler>());
    // Death swaps the view: the handler's player object is shown and the first-person camera is
    // switched off.
    EXPECT_TRUE(handler.tPPlayer->activeSelf());
    EXPECT_FALSE(handler.fpsCamera->enabled());
}

TEST_F(Hunt, ANightMapPlaysInTheNightScene) {
    StartLevel("ClubHunt_Levels", 11);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Gameplay_Night");
    // StartLevel loads by build index, so the number is checked as well as the name; mission 11,
    // index 10 in the set, has to lead here.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 4);
    ASSERT_TRUE(FinishBriefing());
    CloseBriefing();
    EXPECT_TRUE(State().TempData.IsLevelPlaying);
    EXPECT_EQ(static_cast<int>(Targets().size()), Set().SoLevels.at(10)->TotalAnimalsCount());
}

TEST_F(Hunt, TheCrossbowTakenAfterTwoKillsOfThreeKeepsTheCountAndTheLastKillRidesTheBulletCamera) {
    StartLevel("ClubHunt_Levels", 3);
    ASSERT_EQ(Set().SoLevels.at(2)->TotalAnimalsCount(), 3);
    ASSERT_TRUE(FinishBriefing());
    CloseBriefing();
    std::vector<AICharacter*> targets = Targets();
    ASSERT_EQ(targets.size(), 3u);
    // Exactly two of the three targets have to fall before the weapon changes, leaving one whose
    // shot decides the mission.
    ASSERT_TRUE(HuntDown(*targets[0]));
    ASSERT_TRUE(HuntDown(*targets[1]));
    ASSERT_EQ(State().TempData.TargetsKilled, 2);

    // Calls the reward's handler directly, so the weapon is handed over in the middle of the
    // mission without playing the reward itself.
    Orchestrator().OnRewardCrossbowWatched();
    Seconds(1.0f); // the crossbow's first frames
    ASSERT_TRUE(Orchestrator().PlayerGun == Orchestrator().PlayerGunHandle->Guns.at(1));
    // Changing the weapon must not reset the kills; otherwise the next shot would no longer be
    // aimed at the last target needed.
    EXPECT_EQ(State().TempData.TargetsKilled, 2);

    engine::Ref<AICharacter> last(targets[2]);
    bool rodeTheBullet = false;
    // A miss leaves the flag false and the hunter tries again, up to ten times; the first shot
    // that starts the bullet camera ends the loop.
    for (int shot = 0; shot < 10 && last->isAlive && !rodeTheBullet; ++shot) {
        RunUntil([this] { return CurrentGun().gunState == Gun::kReady && CurrentGun().AmmoIn > 0; }, 5.0f);
        Seconds(1.0f);
        AimAt(AimPoint(*last));
        Fire();
        // Has to be read between Fire and the wait, because the wait runs until this flag is
        // cleared. HuntDown does not expose that moment, so its steps are repeated here.
        rodeTheBullet = State().TempData.IsActionBulletOn;
        WaitForTheBulletCamera();
    }
    EXPECT_TRUE(rodeTheBullet) << "the last target's shot plays the bullet camera";
    // The creature may die shortly after the camera ends. The result is not used, since the next
    // line checks the same condition.
    RunUntil([last] { return !last->isAlive; }, 2.0f);
    EXPECT_FALSE(last->isAlive);
}

} // namespace
} // namespace hunt::test
