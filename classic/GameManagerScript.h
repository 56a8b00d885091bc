#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Camera;
class Slider;
class Text;
} // namespace engine

class Gun;
class LevelManager;
class SceneFadeInOut;

// The classic hunting scene's end flow, on the object named "GUI_Manager": pause, game-over and
// level-complete panels, the fire buttons, the zoom slider and the music toggle. Every end stops time,
// so the first end wins.
class GameManagerScript : public engine::Behaviour {
public:
    // The running one.
    inline static engine::Ref<GameManagerScript> Instance;

    engine::Ref<Gun> player;
    engine::Ref<engine::Camera> fpsCam;
    engine::Ref<engine::Text> txtTimer;
    engine::Ref<engine::Slider> zoomSlider;
    engine::Ref<engine::GameObject> deerImg;
    // The timer and health-bar object of the HUD.
    engine::Ref<engine::GameObject> timer;
    engine::Ref<engine::GameObject> fire1;
    engine::Ref<engine::GameObject> fire2;
    engine::Ref<engine::GameObject> actionCam;
    engine::Ref<engine::GameObject> PauseMenuPanel;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<engine::GameObject> levelCompletePanel;
    engine::Ref<engine::GameObject> RewardedVideoPanel;
    engine::Ref<engine::GameObject> musicButton2;
    engine::Ref<engine::GameObject> musicOff;
    engine::Ref<engine::GameObject> musicOn;
    engine::Ref<engine::GameObject> RateusPanel;
    // Environment activated at the first frame.
    engine::Ref<engine::GameObject> Env;
    // HUD objects that EnableObj and DisableObj switch.
    std::vector<engine::Ref<engine::GameObject>> ObjectsWhichYouWantTo_Disable;
    // The full-screen fader.
    engine::Ref<SceneFadeInOut> fader;
    // The game's store page, opened by RateUs.
    std::string storePageUrl;

    bool once = false;
    bool LvlOnce = false;
    bool LvlOnce1 = false;
    bool levelCompleted = false;
    bool preyDeath = false;
    bool preydeathSound = false;
    bool musc = false;
    engine::Ref<LevelManager> levelManager;

    GameManagerScript();

    void GameOver();
    void LevelComplete();
    // The prey was struck by a predator.
    void PreyDeath();
    void PauseMenu();
    void Resume();
    void Replay();
    void Home();
    void NextLevel();
    void RateUs();
    void NoRateus();
    void MusicToggle();
    void InstructionPlay();
    void closePanel(engine::GameObject* panel);
    void EnableObj();
    void DisableObj();
    void ChangeZoom(float value);
    // Delayed calls.
    void LevelCompleted();
    void InvokePreyDeath();

    void Start() override;
    void Update() override;
    // Leaving the classic scene gives the rest of the game its sound back.
    void OnDestroy() override;

private:
    void SwitchHud(bool on);
    void ShowFireButtons(bool on);
};
