#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class Slider;
class Text;
} // namespace engine

class Gun;
class GunHanddle;
class machinegun;

namespace KorvelScripts {

class LevelsManager;
class SO_Levels;
class TextTyper;
class Timer;
class UiGamePlay;

// The running level's orchestrator, one per gameplay scene. At its first frame it starts the level
// in one fixed order (level builder, its own set-up, briefing, countdown); during play it holds the
// registered rig and guns, pays and ends a passed level, ends a failed one, hides the HUD around
// the bullet camera and switches the cameras.
class GamePlayManager : public engine::Behaviour {
public:
    // The scene components the orchestrator drives.
    struct ClassScripts {
        // The HUD and end flow.
        engine::Ref<KorvelScripts::UiGamePlay> UiGamePlay;
        // The intro briefing.
        engine::Ref<KorvelScripts::TextTyper> TextTyper;
        // The level countdown.
        engine::Ref<KorvelScripts::Timer> Timer;
    };

    // The scene's orchestrator, set at creation and never cleared (reads empty once it is gone);
    // the last one's `totalReward` is what the result scene's double reward pays.
    inline static engine::Ref<GamePlayManager> instance;

    // True when this level is a duel ("GameType" is "multi" at level start).
    bool isMultiplayer = false;
    // Duel turns completed; written by the duel.
    int turnCount = 0;
    // The scene's HUD, briefing and countdown.
    ClassScripts Scripts;
    // The spawned player rig.
    engine::Ref<engine::GameObject> PlayerGo;
    // The rig's live gun, or none.
    engine::Ref<Gun> PlayerGun;
    // The rig's machine gun, or none.
    engine::Ref<machinegun> PlayerMachineGun;
    // The rig's weapon switcher, driven by the crossbow reward.
    engine::Ref<GunHanddle> PlayerGunHandle;
    // The level set selected when the level started.
    engine::Ref<SO_Levels> selectedSoLevels;
    // The countdown label, taken by the countdown at its start.
    engine::Ref<engine::Text> txtTimer;
    // The on-screen zoom control.
    engine::Ref<engine::Slider> zoomSlider;
    // The countdown display.
    engine::Ref<engine::GameObject> timer;
    // HUD objects hidden while a bullet camera runs.
    std::vector<engine::Ref<engine::GameObject>> GosWhichYouWantTo_Disable;
    // The level builder of the selected set.
    engine::Ref<LevelsManager> sLevelsManager;
    // The rig's first-person view, registered by its weapon switcher.
    engine::Ref<engine::Camera> FpsCamera;
    // The rig's weapon overlay view, registered by its weapon switcher.
    engine::Ref<engine::Camera> GunCamera;
    // The UI view.
    engine::Ref<engine::Camera> UiCamera;
    // Total reward of the last pass; the double-reward button pays it again.
    int totalReward = 0;
    // The level has passed or failed; the end acts once.
    bool isLevelEnded = false;

    // The scene's orchestrator, or nullptr when none is alive.
    static GamePlayManager* Instance() { return instance.get(); }

    // Ends the level as failed; `reason` says who failed it and is neither stored nor shown.
    void LevelFailed(const std::string& reason);
    // Pays levelReward + totalHunts x singleAnimalHuntReward and ends the level as passed.
    void LevelPassed(int levelReward, int totalHunts, int singleAnimalHuntReward);
    // Adds `totalReward` to the coins.
    void AddRewardToMoneyInBank();
    // Shows (true) or hides (false) the HUD objects listed for the bullet camera.
    void EnableDisableObj(bool isOn);
    // Sets the live gun's zoom step to the slider value rounded half to even.
    void ChangeZoom(float slider);
    // UI camera on and the first-person cameras off, or the reverse.
    void SwitchToUiCamera(bool isOn);
    // Switches the first-person and weapon cameras on or off (each when assigned).
    void ToggleFpsAndGunCamera(bool isOn);
    // The crossbow's rewarded video was watched: the rig switches to the crossbow.
    void OnRewardCrossbowWatched();
    // The gun's rewarded video was watched: the rig switches back to its gun.
    void OnRewardGunWatched();
    // Lets game time run again after the instructions.
    void InstructionPlay();
    // Hides a panel when one is given.
    void closePanel(engine::GameObject* ths);

    void Awake() override;
    // Starts the level.
    void Start() override;

private:
    // Registers the rig's weapon, sets the zoom range and prepares the duel.
    void OwnSetUp();
    // Switches off every gun of the registered rig (its live gun when it has no switcher).
    void DisableRigGuns();
    // True the first time the level ends; every later pass or fail finds it ended already.
    bool EndLevelOnce();
    // Logs "<set name>_<level number>_<what>" with the analytics logger.
    void LogLevelEvent(const char* format);
};

} // namespace KorvelScripts
