/*
 * Plays levels through the GamePlayManager, from the scene's start to a pass or fail, and checks
 * what it changes in the shared game data, the HUD, the player's gun and the analytics log. The
 * base fixture supplies the scene objects and the setup_ values, which have to be changed before
 * LoadLevel because the level is built from them. Tests that end a level close the briefing first
 * and then call LevelPassed or LevelFailed, or let the timer and the kills do it. The first result
 * stands, and later ones are ignored.
 */
#include "tests/levels/LevelSceneTest.h"

#include "engine/render/Camera.h"
#include "engine/sdk/Analytics.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "levels/LevelsManager.h"
#include "levels/TextTyper.h"
#include "levels/Timer.h"
#include "levels/TurnManager.h"
#include "player/Gun.h"
#include "player/GunHanddle.h"
#include "player/SelfDamage.h"
#include "player/machinegun.h"
#include "services/FirebaseManager.h"
#include "ui/UiGamePlay.h"

namespace {

using namespace KorvelScripts;
using engine::GameObject;
using engine::Ref;
using GamePlayManagerTest = hunt::test::LevelSceneTest;

TEST_F(GamePlayManagerTest, StartUnpausesSetsTheStepLogsTheStartAndRegistersTheGun) {
    // The previous scene left the game paused with another physics step.
    engine::Time::SetTimeScale(0.0f);
    engine::Time::SetFixedDeltaTime(0.05f);
    // Both flags are left on as if by an earlier level, so the false values below must come from
    // this start.
    main_->TempData.IsActionBulletOn = true;
    SelfDamage::gameOver = true;
    LoadLevel();

    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(Events("ClubHunt_Levels_1_Start"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstOpen"), 1);
    EXPECT_EQ(main_->TempData.GameplaySceneIndex, 3);
    EXPECT_FALSE(main_->TempData.IsActionBulletOn);
    EXPECT_FALSE(SelfDamage::gameOver);
    EXPECT_EQ(gpm_->sLevelsManager, builder_);
    EXPECT_EQ(gpm_->selectedSoLevels, clubHunt_);
    ASSERT_TRUE(gpm_->PlayerGo);
    EXPECT_EQ(gpm_->PlayerGun, gpm_->PlayerGo->GetComponentInChildren<Gun>());
    EXPECT_FALSE(gpm_->PlayerMachineGun);
    // The slider's maximum is the gun's highest zoom index, not its number of steps.
    EXPECT_FLOAT_EQ(zoomSlider_->maxValue(), 4.0f);
    EXPECT_TRUE(zoomSlider_->interactable());
    EXPECT_TRUE(timerDisplay_->activeSelf());
    // No "GameType" stored: single play, no turn manager.
    EXPECT_FALSE(gpm_->isMultiplayer);
    EXPECT_EQ(GameObject::Find("Turn Manager"), nullptr);
}

TEST_F(GamePlayManagerTest, StartWithoutASelectedSetEndsBeforeTheLevelIsBuilt) {
    engine::Time::SetTimeScale(0.0f);
    main_->SelectedSoLevels = nullptr;
    LoadLevel();
    // The count is a lower bound, so further errors from other objects in the incomplete scene do
    // not matter.
    EXPECT_GE(log_.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(engine::Analytics::events().empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("FirstOpen"));
    EXPECT_FALSE(gpm_->PlayerGo);
    // The scale is still the 0 set above, because the start ends before it reaches the step that
    // unpauses the game.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(GamePlayManagerTest, BrokenSetUpSkipsItsOwnRestButTheStartGoesOn) {
    // The hook takes the slider away after the scene is built but before the manager's start uses
    // it, so the failure happens in the middle of the set-up.
    afterBuild_ = [this] { gpm_->zoomSlider = nullptr; };
    LoadLevel();
    // The rig and its gun were registered before the zoom range failed ...
    EXPECT_TRUE(gpm_->PlayerGun);
    // ... the rest of the set-up was skipped ...
    EXPECT_FALSE(gpm_->selectedSoLevels);
    // ... and the briefing, the countdown and the clock still started.
    EXPECT_EQ(typer_->activeGun, gpm_->PlayerGun);
    EXPECT_EQ(timer_->txt, timerLabel_);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GamePlayManagerTest, StartEventCountsLevelsFromOne) {
    // The stored level index counts from zero, so index 2 is logged as level 3.
    setup_.selectedLevel = 2;
    LoadLevel();
    EXPECT_EQ(Events("ClubHunt_Levels_3_Start"), 1);
}

TEST_F(GamePlayManagerTest, DuelCreatesTheTurnManagerForTheRig) {
    // The mode is read from the stored preferences during the start, so it must be written before
    // the level loads.
    engine::PlayerPrefs::SetString("GameType", "multi");
    LoadLevel();
    EXPECT_TRUE(gpm_->isMultiplayer);
    GameObject* holder = GameObject::Find("Turn Manager");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform()->position(), engine::Vector3{});
    TurnManager* turns = holder->GetComponent<TurnManager>();
    ASSERT_NE(turns, nullptr);
    EXPECT_EQ(turns->player, gpm_->PlayerGo);
}

TEST_F(GamePlayManagerTest, GunWithOneZoomStepMakesTheSliderInert) {
    setup_.zoomSteps = {60.0f};
    LoadLevel();
    // One step leaves index 0 as the sole choice, so the range is 0 to 0 and there is nothing to
    // drag.
    EXPECT_FLOAT_EQ(zoomSlider_->maxValue(), 0.0f);
    EXPECT_FALSE(zoomSlider_->interactable());
}

TEST_F(GamePlayManagerTest, ChangeZoomRoundsHalfToEven) {
    LoadLevel();
    // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. The values 2.4 and 2.6 show
    // that other fractions go to the nearest step.
    const std::pair<float, int> cases[] = {{2.5f, 2},  {3.5f, 4}, {0.5f, 0}, {1.5f, 2},
                                           {-0.5f, 0}, {2.4f, 2}, {2.6f, 3}};
    for (const auto& [slider, step] : cases) {
        gpm_->ChangeZoom(slider);
        EXPECT_EQ(gpm_->PlayerGun->IndexZoom, step) << slider;
    }
    // Without a live gun nothing happens.
    engine::Object::DestroyImmediate(gpm_->PlayerGun.get());
    EXPECT_NO_THROW(gpm_->ChangeZoom(1.0f));
}

TEST_F(GamePlayManagerTest, MachineGunRigPassesWithoutALiveGun) {
    setup_.rig = "TestMachineGunRig";
    LoadLevel();
    // This rig fills PlayerMachineGun and leaves PlayerGun empty, so the zoom, pass and fail paths
    // must each cope with a missing gun.
    EXPECT_FALSE(gpm_->PlayerGun);
    EXPECT_EQ(gpm_->PlayerMachineGun, gpm_->PlayerGo->GetComponentInChildren<machinegun>());
    EXPECT_NO_THROW(gpm_->ChangeZoom(2.0f));
    CloseBriefing();

    gpm_->LevelPassed(100, 3, 100);
    // The payment is the level reward plus the hunts times the single reward: 100 + 3 * 100 = 400.
    EXPECT_EQ(main_->MoneyInBank, 400);
    EXPECT_EQ(main_->TempData.TotalHunts, 3);
    EXPECT_TRUE(main_->TempData.IsLevelPassed);
    EXPECT_EQ(Events("ClubHunt_Levels_1_Clear"), 1);
}

TEST_F(GamePlayManagerTest, MachineGunRigFailsWithoutALiveGun) {
    setup_.rig = "TestMachineGunRig";
    LoadLevel();
    CloseBriefing();
    gpm_->LevelFailed("PlrKilled");
    EXPECT_FALSE(main_->TempData.IsLevelPlaying);
    EXPECT_FALSE(main_->TempData.IsLevelPassed);
    EXPECT_EQ(Events("ClubHunt_Levels_1_Fail"), 1);
}

TEST_F(GamePlayManagerTest, PassPaysRecordsHidesTheZoomAndTimerAndSwitchesTheGunOff) {
    // A balance other than zero shows that the reward is added to the bank: 50 + 5 * 10 = 100, and
    // 7 + 100 = 107.
    main_->MoneyInBank = 7;
    LoadLevel();
    CloseBriefing();
    Ref<Gun> gun = gpm_->PlayerGun;
    // The gun has to be on before the pass, or finding it off afterwards would prove nothing.
    ASSERT_TRUE(gun->enabled());

    gpm_->LevelPassed(50, 5, 10);
    EXPECT_EQ(gpm_->totalReward, 100);
    EXPECT_EQ(main_->MoneyInBank, 107);
    EXPECT_EQ(main_->TempData.LevelReward, 50);
    EXPECT_EQ(main_->TempData.TotalHunts, 5);
    EXPECT_EQ(main_->TempData.SingleAnimalHuntReward, 10);
    EXPECT_EQ(main_->TempData.TotalReward, 100);
    EXPECT_EQ(hud_->levelReward, 50);
    EXPECT_EQ(hud_->totalHunts, 5);
    EXPECT_EQ(hud_->singleAnimalHuntReward, 10);
    EXPECT_FALSE(gun->enabled());
    EXPECT_FALSE(zoomSlider_->gameObject()->activeSelf());
    EXPECT_FALSE(timerDisplay_->activeSelf());
    EXPECT_EQ(Events("ClubHunt_Levels_1_Clear"), 1);

    // This adds totalReward once more, 107 + 100 = 207, so calling it after a pass doubles what
    // the level paid.
    gpm_->AddRewardToMoneyInBank();
    EXPECT_EQ(main_->MoneyInBank, 207);
}

TEST_F(GamePlayManagerTest, FailStopsTheZoomedGunAndEndsTheLevelAsFailed) {
    LoadLevel();
    CloseBriefing();
    // The gun is put into zoom by hand, since the fail has to end the zoom as well as disable the
    // gun.
    gpm_->PlayerGun->Zooming = true;
    gpm_->LevelFailed("OthrAnmlKill");
    EXPECT_FALSE(gpm_->PlayerGun->Zooming);
    EXPECT_FALSE(gpm_->PlayerGun->enabled());
    EXPECT_FALSE(main_->TempData.IsLevelPassed);
    EXPECT_FALSE(main_->TempData.IsLevelPlaying);
    EXPECT_EQ(Events("ClubHunt_Levels_1_Fail"), 1);
}

TEST_F(GamePlayManagerTest, AFailAfterThePassChangesNothing) {
    LoadLevel();
    CloseBriefing();
    gpm_->LevelPassed(100, 3, 100);
    // Neither call after the first pass may count: the fail would turn the result around, and the
    // second pass would raise the bank from 400 to 800.
    gpm_->LevelFailed("PlrKilled");
    gpm_->LevelPassed(100, 3, 100);
    EXPECT_TRUE(main_->TempData.IsLevelPassed);
    EXPECT_EQ(main_->MoneyInBank, 400) << "paid once";
    EXPECT_EQ(Events("ClubHunt_Levels_1_Clear"), 1);
    EXPECT_EQ(Events("ClubHunt_Levels_1_Fail"), 0);
    EXPECT_FALSE(gpm_->PlayerGun->enabled());
}

TEST_F(GamePlayManagerTest, ALevelFailedByTheTimerAndThenClearedPaysNothingAndLogsNoClear) {
    setup_.timeBased = true;
    setup_.totalTime = 0.5f;
    LoadLevel();
    CloseBriefing();
    // One second outlasts the 0.5 s limit, so the timer fails the level without a direct call to
    // LevelFailed.
    Seconds(1.0f);
    ASSERT_EQ(Events("ClubHunt_Levels_1_Fail"), 1);
    // The kills go through the level builder, as in play, so the clear arrives by its usual path
    // after the level has already failed.
    for (KorvelScripts::SO_Animal* target : {deer_, deer_, bear_}) {
        builder_->AnimalKilled(target);
    }
    EXPECT_EQ(main_->MoneyInBank, 0);
    EXPECT_EQ(Events("ClubHunt_Levels_1_Clear"), 0);
    EXPECT_EQ(Events("ClubHunt_Levels_1_Fail"), 1);
    EXPECT_FALSE(main_->TempData.IsLevelPassed);
    EXPECT_EQ(clubHunt_->levelsPassed, 0) << "a failed level unlocks nothing";
}

TEST_F(GamePlayManagerTest, BulletCameraHidesTheListedHudByKind) {
    LoadLevel();
    GameObject* navigation = GameObject::Create("HUD Navigation Canvas");
    engine::Canvas* navigationCanvas = navigation->AddComponent<engine::Canvas>();
    GameObject* faded = GameObject::Create("Fuel Gauge");
    engine::CanvasGroup* group = faded->AddComponent<engine::CanvasGroup>();
    GameObject* plain = GameObject::Create("Compass");
    // The null entry comes first to show that an empty slot is skipped and the pass goes on to the
    // rest.
    gpm_->GosWhichYouWantTo_Disable = {nullptr, navigation, faded, plain};

    gpm_->EnableDisableObj(false);
    // The navigation entry is recognised by its object name, and both its canvas and the object
    // are switched.
    EXPECT_FALSE(navigationCanvas->enabled());
    EXPECT_FALSE(navigation->activeSelf());
    // An object with a CanvasGroup is faded to alpha 0 and stays active, while the plain object is
    // deactivated.
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_TRUE(faded->activeSelf());
    EXPECT_FALSE(plain->activeSelf());

    gpm_->EnableDisableObj(true);
    EXPECT_TRUE(navigationCanvas->enabled());
    EXPECT_TRUE(navigation->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(plain->activeSelf());
}

TEST_F(GamePlayManagerTest, ABrokenHudEntryEndsThePassOverTheList) {
    LoadLevel();
    GameObject* before = GameObject::Create("Compass");
    GameObject* broken = GameObject::Create("HUD Navigation Canvas"); // named so, but without a canvas
    GameObject* after = GameObject::Create("Radar");
    gpm_->GosWhichYouWantTo_Disable = {before, broken, after};

    // The failure does not reach the caller. Entries before the broken one are already switched,
    // and it and the later ones keep their state, so the order of the list matters.
    EXPECT_NO_THROW(gpm_->EnableDisableObj(false));
    EXPECT_FALSE(before->activeSelf());
    EXPECT_TRUE(broken->activeSelf());
    EXPECT_TRUE(after->activeSelf());
}

TEST_F(GamePlayManagerTest, CameraSwitchesTouchOnlyTheAssignedCameras) {
    LoadLevel();
    engine::Camera* fps = GameObject::Create("Fps Camera")->AddComponent<engine::Camera>();
    engine::Camera* ui = GameObject::Create("Ui Camera")->AddComponent<engine::Camera>();
    gpm_->FpsCamera = fps;
    gpm_->UiCamera = ui;

    // The two cameras swap, so exactly one of them is on after each SwitchToUiCamera call.
    gpm_->SwitchToUiCamera(true);
    EXPECT_FALSE(fps->enabled());
    EXPECT_TRUE(ui->enabled());
    gpm_->SwitchToUiCamera(false);
    EXPECT_TRUE(fps->enabled());
    EXPECT_FALSE(ui->enabled());

    // This toggle leaves the UI camera as it was, off since the last switch, so for a moment
    // neither of the two is on.
    gpm_->ToggleFpsAndGunCamera(false);
    EXPECT_FALSE(fps->enabled());
    EXPECT_FALSE(ui->enabled());
    gpm_->ToggleFpsAndGunCamera(true);
    EXPECT_TRUE(fps->enabled());
    EXPECT_FALSE(ui->enabled());
}

TEST_F(GamePlayManagerTest, CrossbowRewardSwitchesTheRigAndTheButton) {
    LoadLevel();
    GunHanddle* handle = gpm_->PlayerGo->AddComponent<GunHanddle>();
    // The handle is assigned here by hand; its index 0 selects the gun and index 1 the crossbow.
    gpm_->PlayerGunHandle = handle;
    GameObject* crossbowButton = hud_->uiButtons.CrossbowBtn.get();

    gpm_->OnRewardCrossbowWatched();
    EXPECT_EQ(handle->GunIndex, 1);
    EXPECT_TRUE(UiGamePlay::isCrossbowEnabled);
    // The button disappears while the crossbow is in use and returns with the gun.
    EXPECT_FALSE(crossbowButton->activeSelf());
    EXPECT_EQ(Events("Crossbow_Reward"), 0); // no analytics wrapper in the scene

    // From here on the reward is logged too. The count ends at 1 because the first crossbow reward
    // came before this object existed.
    GameObject::Create("Firebase")->AddComponent<FirebaseManager>();
    gpm_->OnRewardGunWatched();
    EXPECT_EQ(handle->GunIndex, 0);
    EXPECT_FALSE(UiGamePlay::isCrossbowEnabled);
    EXPECT_TRUE(crossbowButton->activeSelf());
    gpm_->OnRewardCrossbowWatched();
    EXPECT_EQ(Events("Crossbow_Reward"), 1);
    // The flag is static and outlives the scene, so it is cleared here to keep it from reaching
    // later tests.
    UiGamePlay::isCrossbowEnabled = false;
}

TEST_F(GamePlayManagerTest, InstructionsResumeTimeAndPanelsClose) {
    LoadLevel();
    // Time is stopped first, so the scale of 1 below is the work of InstructionPlay.
    engine::Time::SetTimeScale(0.0f);
    gpm_->InstructionPlay();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    GameObject* panel = GameObject::Create("Panel");
    gpm_->closePanel(panel);
    EXPECT_FALSE(panel->activeSelf());
    // A missing panel is accepted, so a button without an assigned panel does no harm.
    EXPECT_NO_THROW(gpm_->closePanel(nullptr));
}

} // namespace
