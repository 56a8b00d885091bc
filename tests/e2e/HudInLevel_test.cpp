/*
 * Plays missions with the HUD in place and checks pausing, the offline prompt and the rewarded
 * items. Each test goes through Play, so the HUD is exercised on a level that is really running.
 * The ad manager takes part in two of the flows: its reachability loop ends the offline prompt,
 * and its completed-video action grants the crossbow. The crossbow and low-end flags are static
 * and outlive a test, so the fixture resets them on both sides.
 */
#include "tests/e2e/HuntFixture.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Scrollbar.h"
#include "framework/SO_Float.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Skin.h"
#include "framework/SO_Sounds.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "levels/GamePlayManager.h"
#include "levels/Timer.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"
#include "ui/UiGamePlay.h"

#include <gtest/gtest.h>

#include <string>

namespace hunt::test {
namespace {

using namespace KorvelScripts;

// The HUD of a mission being played, with the ad manager and the analytics wrapper of the first scene.
class HudInLevel : public HuntFixture {
protected:
    HudInLevel() {
        UiGamePlay::isCrossbowEnabled = false;
        AdsManager::isLowEndDevice = false;
        engine::GameObject* services = engine::GameObject::Create("Services");
        ads_ = services->AddComponent<AdsManager>();
        services->AddComponent<FirebaseManager>();
        // StartLevel changes the scene, which would otherwise destroy this object and leave the
        // tests without the ad manager they hold in ads_.
        engine::Object::DontDestroyOnLoad(services);
    }
    ~HudInLevel() override {
        // Cleared again at the end, so that tests outside this class do not inherit a granted
        // crossbow or a low-end device.
        UiGamePlay::isCrossbowEnabled = false;
        AdsManager::isLowEndDevice = false;
    }
    // Has to return void, because the ASSERT macros leave a function without a value. A failed one
    // ends Play, not the test that called it.
    void Play(const std::string& set, int number) {
        StartLevel(set, number);
        ASSERT_TRUE(FinishBriefing());
        CloseBriefing();
        ASSERT_TRUE(State().TempData.IsLevelPlaying);
    }
    // Asks the mixer what is set there instead of reading the music setting, which keeps the
    // player's value while the sound is muted.
    float Music() const {
        float volume = 0.0f;
        State().SOs.Sounds->MasterMixer->GetFloat(SO_MainManager::kMusicVolume, volume);
        return volume;
    }
    // Counts each button by its own active flag, so a hidden parent does not change the result.
    int Shown(const std::vector<engine::Ref<engine::Button>>& list) const {
        int shown = 0;
        for (const auto& button : list) {
            shown += button->gameObject()->activeSelf() ? 1 : 0;
        }
        return shown;
    }

    engine::Ref<AdsManager> ads_;
};

TEST_F(HudInLevel, TheBackKeyPausesWithTimeStoppedAndResumesAndThePauseButtonLetsTimeRun) {
    Play("ClubHunt_Levels", 1);
    // Remembered before the pause, as the level the mixer has to return to after resuming.
    float music = State().SOs.Music->Value;
    EXPECT_TRUE(Hud().clsPlayerUiSets.PlayerStatic->activeSelf()) << "a Club Hunt rifle zooms";
    EXPECT_FALSE(Hud().clsPlayerUiSets.PlayerMovable->activeSelf());
    EXPECT_FALSE(Hud().clsPlayerUiSets.PlayerMachine->activeSelf());

    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_TRUE(Hud().uiCanvases.Pause->enabled());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(Music(), SO_MainManager::kSilentVolume);
    EXPECT_FALSE(State().TempData.IsCrossHairOn);
    // The two cameras trade places: the menu is shown with the first-person view off, and resuming
    // reverses both.
    EXPECT_TRUE(Orchestrator().UiCamera->enabled());
    EXPECT_FALSE(Orchestrator().FpsCamera->enabled());

    // Pressed while the time scale is 0, so this also shows that the key is still read when game
    // time stands still.
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(Hud().uiCanvases.Pause->enabled());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Music(), music);
    EXPECT_TRUE(State().TempData.IsCrossHairOn);
    EXPECT_FALSE(Orchestrator().UiCamera->enabled());
    EXPECT_TRUE(Orchestrator().FpsCamera->enabled());

    Hud().PauseBtn();
    Frames(2);
    EXPECT_TRUE(Hud().uiCanvases.Pause->enabled());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the on-screen pause lets game time run";
    EXPECT_FLOAT_EQ(Music(), SO_MainManager::kSilentVolume);
    Hud().ResumeBtn();
}

TEST_F(HudInLevel, AnInternetMissionWaitsOfflineUntilTheDeviceIsBackOnline) {
    // Set before the mission starts, so that the check made on showing its objective already finds
    // the device offline.
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // Club Hunt's third mission needs the internet.
    Play("ClubHunt_Levels", 3);
    EXPECT_TRUE(Hud().uiCanvases.EnableWifi->enabled());
    EXPECT_TRUE(Orchestrator().Scripts.Timer->isStopped);
    EXPECT_TRUE(ads_->internetUrgentCheck);
    EXPECT_EQ(Events("Kindly_Enable_Wifi"), 1);

    Seconds(3.0f);
    EXPECT_TRUE(Hud().uiCanvases.EnableWifi->enabled()) << "still offline";
    // The ad manager's reachability loop looks again within its interval (20 s, then 2 s while the
    // prompt waits) and finds the device online.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The limit of 25 s exceeds the longer interval of 20 s, so even a wait that has only just
    // begun ends in time.
    EXPECT_TRUE(RunUntil([this] { return !ads_->internetUrgentCheck; }, 25.0f, 0.1f));
    EXPECT_FALSE(Hud().uiCanvases.EnableWifi->enabled());
    EXPECT_FALSE(Orchestrator().Scripts.Timer->isStopped);
    EXPECT_EQ(Events("User_Back_Online"), 1);

    // A low-end device never asks.
    ads_->iConnected = false;
    AdsManager::isLowEndDevice = true;
    Hud().FncShowObjectiveGameplayUI(Set().SoLevel.get());
    EXPECT_FALSE(Hud().uiCanvases.EnableWifi->enabled());
    // A reachable device never asks.
    AdsManager::isLowEndDevice = false;
    ads_->iConnected = true;
    Hud().FncShowObjectiveGameplayUI(Set().SoLevel.get());
    EXPECT_FALSE(Hud().uiCanvases.EnableWifi->enabled());

    struct Case {
        std::string set;
        int number;
        bool required;
    };
    // Pairs such as Dino Hunt 5 and 6 mark where the requirement changes within a set. Numbers
    // count from 1 and the call takes an index, so mission 6 is asked for as 5.
    for (const Case& c : {Case{"ClubHunt_Levels", 3, true}, Case{"ClubHunt_Levels", 4, false},
                          Case{"ClubHunt_Levels", 30, true}, Case{"Adventure_Levels", 2, true},
                          Case{"Adventure_Levels", 1, false}, Case{"DinoHunt_Levels", 6, true},
                          Case{"DinoHunt_Levels", 5, false}, Case{"MachineGun_Levels", 1, true},
                          Case{"BirdHunt_Levels", 3, false}, Case{"ProHunt_Levels", 3, false},
                          Case{"Christmas_Levels", 2, false}, Case{"ProHunt_Bear_Levels", 3, false}}) {
        EXPECT_EQ(Hud().IsInternetRequired(engine::Resources::Load<SO_Levels>(c.set), c.number - 1),
                  c.required)
            << c.set << " " << c.number;
    }
}

TEST_F(HudInLevel, TheRewardedCrossbowAndSkinsAreOfferedAndGranted) {
    Play("ClubHunt_Levels", 1);
    UiGamePlay& hud = Hud();
    ASSERT_EQ(State().SOs.Weapons->name(), "SO_Weapons_Snipers");
    SO_Weapon& rifle = *State().SOs.Weapons->SoWeapons.at(0);
    // Only the list of the first rifle is offered, and DummyCounter has to follow the number of
    // its visible buttons.
    EXPECT_EQ(Shown(hud.uiButtons.SkinRewardSniper0), 5);
    EXPECT_EQ(Shown(hud.uiButtons.SkinRewardSniper1), 0);
    EXPECT_EQ(hud.DummyCounter, 5);

    // A completed video for skin 2.
    hud.ChangeActiveGunSkinOnReward(2);
    EXPECT_EQ(Events("Sniper_1_Skelton"), 1);
    EXPECT_FALSE(hud.uiButtons.SkinRewardSniper0.at(2)->gameObject()->activeSelf());
    EXPECT_EQ(hud.DummyCounter, 4);
    EXPECT_TRUE(rifle.isRewardedSkin);
    EXPECT_EQ(rifle.skinIndexRward, 2);
    EXPECT_EQ(rifle.CurrentMaterial_Main->mainTexture(),
              rifle.SoSkin_Reward.at(2)->SkinMaterial->mainTexture());
    // The list scrolls again by itself through the four buttons left: 2 s before it moves, then 2 s
    // per button.
    hud.uiButtons.verticalScroll->SetValue(0.5f);
    Seconds(1.9f);
    EXPECT_FLOAT_EQ(hud.uiButtons.verticalScroll->value(), 0.5f);
    // Four buttons give stops at 0, 1/3, 2/3 and 1, then back to 0. The moves fall at 2, 4, 6, 8
    // and 10 s; the reads come at 2.1, 4.1, 6.1, 8.1 and 10.1 s, just after each one.
    for (float position : {0.0f, 0.33333f, 0.666666f, 0.999999f, 0.0f}) {
        Seconds(0.2f);
        EXPECT_FLOAT_EQ(hud.uiButtons.verticalScroll->value(), position);
        Seconds(1.8f);
    }

    // The next level offers the other four.
    hud.CheckRewardBtnAvailabality();
    EXPECT_EQ(Shown(hud.uiButtons.SkinRewardSniper0), 4);
    EXPECT_EQ(hud.DummyCounter, 4);

    // The crossbow: a click starts the video, the reward switches the rig to the crossbow.
    ASSERT_TRUE(hud.uiButtons.CrossbowBtn->activeSelf());
    hud.uiButtons.CrossbowBtn->GetComponent<engine::Button>()->onClick().Invoke();
    // The click has to install the action first; invoking it afterwards plays the part of a video
    // watched to its end.
    ASSERT_TRUE(ads_->RewardVideoCompletedAction);
    ads_->RewardVideoCompletedAction.Invoke();
    EXPECT_TRUE(UiGamePlay::isCrossbowEnabled);
    EXPECT_FALSE(hud.uiButtons.CrossbowBtn->activeSelf());
    EXPECT_EQ(Events("Crossbow_Reward"), 1);
}

} // namespace
} // namespace hunt::test
