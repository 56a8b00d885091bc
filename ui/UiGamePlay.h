#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/RoutineHandle.h"
#include "ui/ModesToLoad.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Canvas;
class Image;
class Scrollbar;
class Text;
} // namespace engine

namespace KorvelScripts {

class SO_Level;
class SO_MainManager;
class SO_URL;
class SO_Weapon;
class Timer;
class UiCounterEffect;
class UiResultStars;
class UiScoreEntity;

// How the HUD composes the objective line.
enum class EnmObjectiveDisplayMethods {
    Objective = 0,
    Hunt_TotalAnimals_AnimalName = 1,
    Hunt_AnimalName_TotalAnimals = 2,
    Objective_TotalAnimals = 3,
};

// The screen controller of the gameplay scenes (HUD, pause, offline prompt, rewarded crossbow and
// skins, the pre-pass and pre-fail panels) and of the result scene (reward rows, stars, next level,
// restart, home, rate-us, double reward). Weapons, health, the level flow and the ad manager reach
// it through `instance`.
class UiGamePlay : public engine::Behaviour {
public:
    // The build index of the result scene.
    static constexpr int kResultSceneIndex = 6;

    // The screen's canvases.
    struct ClassCanvases {
        engine::Ref<engine::Canvas> GamePlay;
        engine::Ref<engine::Canvas> TouchControlsUi;
        engine::Ref<engine::Canvas> Pause;
        engine::Ref<engine::Canvas> PreLevelPass;
        engine::Ref<engine::Canvas> LevelPass;
        engine::Ref<engine::Canvas> PreLevelFail;
        engine::Ref<engine::Canvas> LevelFail;
        engine::Ref<engine::Canvas> RateUs;
        engine::Ref<engine::Canvas> RewardReceivedPopup;
        engine::Ref<engine::Canvas> Loading;
        engine::Ref<engine::Image> Level_Complete_Panel;
        engine::Ref<engine::Image> Level_Fail_Panel;
        engine::Ref<engine::Canvas> AdBreak;
        engine::Ref<engine::GameObject> CompleteTutPanel;
        // The offline prompt.
        engine::Ref<engine::Canvas> EnableWifi;
    };
    // The screen's buttons.
    struct ClassButtons {
        engine::Ref<engine::Button> BtnDoubleReward;
        engine::Ref<engine::GameObject> NextlevelBtn;
        engine::Ref<engine::GameObject> ArrowTut;
        // Holds the rewarded-skin button lists.
        engine::Ref<engine::GameObject> SkinRewardHolder;
        // The rewarded crossbow's button.
        engine::Ref<engine::GameObject> CrossbowBtn;
        // Button n of a list stands for reward skin n of the weapon.
        std::vector<engine::Ref<engine::Button>> SkinRewardSniper0;
        std::vector<engine::Ref<engine::Button>> SkinRewardSniper1;
        std::vector<engine::Ref<engine::Button>> SkinRewardShrtGun0;
        std::vector<engine::Ref<engine::Button>> SkinRewardShrtGun1;
        std::vector<engine::Ref<engine::Button>> SkinRewardMchGun;
        // Scrolls the rewarded-skin buttons.
        engine::Ref<engine::Scrollbar> verticalScroll;
    };
    // The screen's images.
    struct ClassImages {
        engine::Ref<engine::Image> Scope;
        engine::Ref<engine::Image> Crosshair;
        // Shown while a creature's hit zone is in the scope.
        engine::Ref<engine::Image> TargetInScope;
        // The player's health (a filled image).
        engine::Ref<engine::Image> BarPlayerHealth;
    };
    // The screen's text labels.
    struct ClassTexts {
        engine::Ref<engine::Text> LevelIndex;
        // Remaining targets, " / ", total targets.
        engine::Ref<engine::Text> TargetsRemaining;
        engine::Ref<engine::Text> Objective;
        engine::Ref<engine::Text> LevelReward;
        engine::Ref<engine::Text> AnimalsHunted;
        engine::Ref<engine::Text> TotalReward;
    };
    // The result panel's three rows.
    struct ClassResultScores {
        engine::Ref<UiScoreEntity> LevelReward;
        engine::Ref<UiScoreEntity> AnimalsHunted;
        engine::Ref<UiScoreEntity> GrandTotal;
    };
    // Helper components of the result panel.
    struct ClassScripts {
        engine::Ref<KorvelScripts::UiResultStars> UiResultStars;
    };
    // The touch-control sets; the level set's rules say which show.
    struct ClassPlayerUiSets {
        engine::Ref<engine::GameObject> PlayerStatic;
        engine::Ref<engine::GameObject> PlayerMovable;
        engine::Ref<engine::GameObject> PlayerMachine;
    };

    // The screen created last.
    static engine::Ref<UiGamePlay> instance;
    // The rig uses the rewarded crossbow; outlives the scenes.
    static bool isCrossbowEnabled;

    engine::Ref<SO_MainManager> soMainManager;
    // Shown together with the scope.
    engine::Ref<engine::GameObject> GosDependentOnZoom;
    ModesToLoad ModesLevels;
    ClassCanvases uiCanvases;
    ClassButtons uiButtons;
    ClassImages uiImages;
    ClassTexts uiTexts;
    ClassResultScores clsResultScores;
    ClassScripts clsScripts;
    ClassPlayerUiSets clsPlayerUiSets;
    // The level countdown.
    engine::Ref<Timer> timerScript;
    // Run state: build index of the scene this screen lives in.
    int activeSceneBuildIndex = 0;
    // Run state: rewarded-skin buttons still offered (drives the list's scrolling).
    int DummyCounter = 0;
    // The duel's panels.
    engine::Ref<engine::GameObject> turnChangeCanvas;
    engine::Ref<engine::GameObject> multiplayerLevelPassed;
    engine::Ref<engine::GameObject> multiplayerLevelFailed;
    engine::Ref<engine::GameObject> multiplayerScore;
    engine::Ref<engine::GameObject> matchMakingPanel;
    engine::Ref<engine::GameObject> scoreSlider;
    engine::Ref<engine::Text> turnCountdown;
    // Run state of the money count-up.
    bool showMoneyIncrementEffect = false;
    int currentMoney = 0;
    int targetMoney = 0;
    // Money count-up step per frame.
    int incrementSpeed = 5;
    // The double reward's count-up.
    engine::Ref<UiCounterEffect> uiCounterEffect;
    // Run state: one interstitial per end flow.
    bool adOnce = false;
    bool isInterstitialAdShown = false;
    // Run state: the result values.
    int grandTotal = 0;
    int levelReward = 0;
    int totalHunts = 0;
    int singleAnimalHuntReward = 0;
    // Seconds between rows in the row-by-row variant.
    float ResultShowDelay = 2.0f;
    // End-flow delays in seconds of game time.
    float preLevelPassUiDelay = 1.5f;
    float levelPassUiDelay = 3.0f;
    float preLevelFailUiDelay = 0.5f;
    float levelFailUiDelay = 3.5f;
    EnmObjectiveDisplayMethods enmObjectiveDisplayMethod = EnmObjectiveDisplayMethods::Objective;
    // The game's store page, opened by the rate button.
    engine::Ref<SO_URL> soRateUsUrl;

    // --- in the level ---
    void DrawCrosshair(bool isOn);
    // Shows the scope image's object and the objects that go with it.
    void ShowScope(bool isOn);
    void ShowTargetInScope(bool isOn);
    void ShowTouchControlsCanvas(bool isOn);
    void ShowGamePlayCanvas(bool isOn);
    // Health bar fill (0 to 1).
    void FncSetPlayerHealth(float val);
    // Shows the remaining and total target counts.
    void FncTargetKilled(int targetRemaining, int totalTargets);
    // Objective, level number, target counts, gameplay canvas and the internet rule.
    void FncShowObjectiveGameplayUI(SO_Level* soLevel);
    // Disables every HUD and result canvas that is set (not the ad break).
    void HideAllUI();
    // Shows the crossbow button exactly while the crossbow is not in use.
    void CheckCrosbowBtnAvailabality();
    // Offers the rewarded skins of the equipped weapon.
    void CheckRewardBtnAvailabality();
    // A reward skin's video completed: the weapon wears skin `skinNUmber`.
    void ChangeActiveGunSkinOnReward(int skinNUmber);
    // Offline prompt for an internet-required level when the device was not reachable.
    void CheckInternetStatus();
    // The device is reachable again: the prompt closes and the countdown runs.
    void BackOnline();
    // The on-screen pause: game time keeps running behind the pause canvas.
    void PauseBtn();
    // The back key's pause: time stopped, with the pause ads.
    void PauseBtnEscape();
    void ResumeBtn();
    // Whether level index `index` of `set` needs the internet.
    bool IsInternetRequired(const SO_Levels* set, int index) const;

    // --- the end flow and the result scene ---
    // Keeps the three result values of a pass.
    void FncLevelCompleted(int lvlReward, int hunts, int singleReward);
    // Ends the level once, while it is being played, recording whether it was passed.
    void FncLevelPassed(bool isPassed);
    void ShowPreLevelPass(bool isOn);
    void ShowPreLevelFail(bool isOn);
    void NextLevelBtn();
    void RestartLevelBtn();
    void MainMenuBtn();
    // Pays the last level's total reward again (a completed double-reward video).
    void DoubleRewardBtn();
    // Counts the shown total up to twice the grand total.
    void DoubleRewardReceived();
    void ShowRateUsPnl();
    void RateUsBtn();
    void CloseRateUsBtn();
    void FncShowRateUsCanvas(bool isOn);
    void ShowMoneyIncrementEffect();
    // Loads the scene at position `scnId` of the scene table in the background.
    void LoadScene(int scnId);
    // Starts a background load by scene name.
    void LoadScene(const std::string& scnName);
    // Fills the three rows and shows a pass's stars; returns the grand total.
    static int FillResultRows(const ClassResultScores& rows, const ClassScripts& scripts, int lvlReward,
                              int hunts, int singleReward);
    // The hunts row's text, for example "3 x 100".
    static std::string HuntsText(int hunts, int singleReward);
    // Fills the three rows one at a time (not started by any operation).
    engine::Routine ShowResultIncrementaly(int lvlReward, int hunts, int singleReward);
    // Shows the ad-break canvas for 2 s (not started by any operation).
    engine::Routine AdBreakPanel();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void StartInLevel();
    void StartInResultScene();
    bool InResultScene() const { return activeSceneBuildIndex == kResultSceneIndex; }
    // The equipped weapon of the weapon set in use.
    SO_Weapon* EquippedWeapon() const;
    // The rewarded-skin list of the equipped weapon, or nullptr when it has none.
    std::vector<engine::Ref<engine::Button>>* RewardSkinList();
    void StartScrolling();
    void MoneyCountUpStep();
    void EnableLoading();
    engine::Routine UpdateScrollView(float t);
    engine::Routine ShowInterstitialAfterPanel();
    engine::Routine LevelPassed(bool isPassed);
    engine::Routine LevelCompleted();

    engine::RoutineHandle scrolling_;
};

} // namespace KorvelScripts
