#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class Image;
class Text;
} // namespace engine

namespace KorvelScripts {

class SO_Level;

// The in-level HUD and the end flow of a level.
class UiGamePlay : public engine::Behaviour {
public:
    // The HUD's canvases.
    struct ClassCanvases {
        // The in-level HUD.
        engine::Ref<engine::Canvas> GamePlay;
        // The on-screen touch controls.
        engine::Ref<engine::Canvas> TouchControlsUi;
        // The pause menu.
        engine::Ref<engine::Canvas> Pause;
        // The end flow's panels.
        engine::Ref<engine::Canvas> PreLevelPass;
        engine::Ref<engine::Canvas> LevelPass;
        engine::Ref<engine::Canvas> PreLevelFail;
        engine::Ref<engine::Canvas> LevelFail;
        engine::Ref<engine::Canvas> RateUs;
        engine::Ref<engine::Canvas> RewardReceivedPopup;
        engine::Ref<engine::Canvas> Loading;
        // The offline prompt.
        engine::Ref<engine::Canvas> EnableWifi;
    };
    // The HUD's buttons.
    struct ClassButtons {
        // The rewarded crossbow's button.
        engine::Ref<engine::GameObject> CrossbowBtn;
    };
    // The HUD's images.
    struct ClassImages {
        // The scope overlay.
        engine::Ref<engine::Image> Scope;
        // The crosshair.
        engine::Ref<engine::Image> Crosshair;
        // The marker shown while a creature's hit zone is in the scope.
        engine::Ref<engine::Image> TargetInScope;
        // The player's health bar (a filled image).
        engine::Ref<engine::Image> BarPlayerHealth;
    };
    // The HUD's text labels.
    struct ClassTexts {
        // The level's number.
        engine::Ref<engine::Text> LevelIndex;
        // Remaining targets, " / ", total targets.
        engine::Ref<engine::Text> TargetsRemaining;
        // The level's objective.
        engine::Ref<engine::Text> Objective;
    };

    // The HUD created last.
    static engine::Ref<UiGamePlay> instance;
    // The rig uses the rewarded crossbow; outlives the scenes.
    static bool isCrossbowEnabled;

    // Shown together with the scope.
    engine::Ref<engine::GameObject> GosDependentOnZoom;
    // The HUD's canvases.
    ClassCanvases uiCanvases;
    // The HUD's buttons.
    ClassButtons uiButtons;
    // The HUD's images.
    ClassImages uiImages;
    // The HUD's text labels.
    ClassTexts uiTexts;
    // The duel's matchmaking panel.
    engine::Ref<engine::GameObject> matchMakingPanel;
    // Result values of the last pass.
    int levelReward = 0;
    int totalHunts = 0;
    int singleAnimalHuntReward = 0;

    // Shows the remaining and total target counts.
    void FncTargetKilled(int targetRemaining, int totalTargets);
    // Shows the level's objective, number and target counts and the gameplay canvas.
    void FncShowObjectiveGameplayUI(SO_Level* soLevel);
    // Sets the health bar's fill (0 to 1).
    void FncSetPlayerHealth(float val);
    // Disables every HUD and end-flow canvas that is set (not the ad break).
    void HideAllUI();
    // Enables the gameplay canvas.
    void ShowGamePlayCanvas(bool isOn);
    // Enables the touch-controls canvas.
    void ShowTouchControlsCanvas(bool isOn);
    // Keeps the three result values of a pass.
    void FncLevelCompleted(int lvlReward, int hunts, int singleReward);
    // Ends the level once, while it is being played, recording whether it was passed.
    void FncLevelPassed(bool isPassed);
    // Enables the crosshair image.
    void DrawCrosshair(bool isOn);
    // Shows the scope image's object and the objects that go with it.
    void ShowScope(bool isOn);
    // Shows the target-in-scope marker's object.
    void ShowTargetInScope(bool isOn);
    // Shows the crossbow button exactly while the crossbow is not in use.
    void CheckCrosbowBtnAvailabality();
    // The device is online again: closes the offline prompt (called by the ad manager's loop).
    void BackOnline();

    void Awake() override;
};

} // namespace KorvelScripts
