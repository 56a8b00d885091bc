/*
 * Turns the hunt's end conditions into one of two frozen end screens and handles the pause, sound,
 * HUD and zoom controls. Update polls flags set by the timer, the hunter's health, the prey and
 * the level flow, and calls GameOver once; the triggers and the protected deer's hit zone call
 * GameOver directly. Completion comes either from LevelManager or through Update, which waits for
 * the fader first. Both ends set the time scale to 0, and the next Start brings it back to 1.
 */
#include "classic/GameManagerScript.h"

#include "classic/LevelManager.h"
#include "classic/SceneFadeInOut.h"
#include "classic/Timer.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Cursor.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "player/Gun.h"
#include "player/SelfDamage.h"

#include <cmath>

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) {
        go->SetActive(on);
    }
}

Gun* FirstLiveGun() {
    return engine::FindObjectOfType<Gun>();
}

// The game's sound level before the classic scene took it over.
float soundBeforeClassic = 1.0f;
// Kept outside the component, so the saved level stays available until OnDestroy puts it back.
bool soundTaken = false;

// Ends the classic hunt: the rig stops moving and firing until the next mission starts.
void StopPlaying() {
    if (auto* state = KorvelScripts::SO_MainManager::Instance()) {
        state->TempData.IsLevelPlaying = false;
    }
}

} // namespace

// Invoke finds its delayed methods by these strings, so renaming one means changing the
// registration and the Invoke call together.
GameManagerScript::GameManagerScript() {
    RegisterMessage("PreyDeath", &GameManagerScript::PreyDeath);
    RegisterMessage("LevelCompleted", &GameManagerScript::LevelCompleted);
    RegisterMessage("InvokePreyDeath", &GameManagerScript::InvokePreyDeath);
}

void GameManagerScript::Start() {
    Instance = this;
    Show(Env, true);
    levelManager = LevelManager::instance;
    // A second Start before OnDestroy must not save the level this scene has already set, or the
    // original would be lost.
    if (!soundTaken) {
        soundBeforeClassic = engine::AudioListener::volume();
        soundTaken = true;
    }
    // A stored 1 means full sound; 0 or a missing entry means silence.
    engine::AudioListener::SetVolume(engine::PlayerPrefs::GetInt("Volume", 0) == 1 ? 1.0f : 0.0f);
    player = FirstLiveGun();
    if (player && zoomSlider) {
        // The slider value is an index into the gun's zoom list: four entries give a maximum of 3.
        // With one entry or none there is nothing to choose, so the slider is locked.
        int maxZoom = static_cast<int>(player->ZoomFOVLists.size()) - 1;
        zoomSlider->SetMaxValue(static_cast<float>(maxZoom));
        if (maxZoom <= 0) {
            zoomSlider->SetInteractable(false);
        }
    }
    // These two flags are static and survive a scene load. Left set from the last mission, they
    // would make the first Update end the new one.
    SelfDamage::gameOver = false;
    classic::Timer::timeOver = false;
    once = LvlOnce = LvlOnce1 = levelCompleted = preyDeath = preydeathSound = musc = false;
    Show(timer, levelManager && levelManager->show_Health_Timer_Bar);
    // Pausing and both ends leave the scale at 0, and Replay and Home load a scene without
    // restoring it. Other scales are kept.
    if (engine::Time::timeScale() == 0.0f) {
        engine::Time::SetTimeScale(1.0f);
    }
}

void GameManagerScript::OnDestroy() {
    if (soundTaken) {
        engine::AudioListener::SetVolume(soundBeforeClassic);
        soundTaken = false;
    }
}

void GameManagerScript::Update() {
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
    engine::Cursor::SetVisible(true);
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && LevelManager::levelsActivated) {
        PauseMenu();
    }
    // A fail through the newer level flow (the prey shot, a predator at the protected deer, the
    // hunter's death) ends the mission here too, so it shows its game-over panel.
    KorvelScripts::GamePlayManager* levelFlow = KorvelScripts::GamePlayManager::Instance();
    bool failedByLevelFlow = levelFlow != nullptr && levelFlow->isLevelEnded;
    // The latch is needed because the conditions stay true on later frames and would run GameOver
    // on every one.
    if ((SelfDamage::gameOver || classic::Timer::timeOver || preyDeath || failedByLevelFlow) && !once) {
        once = true;
        GameOver();
    }
    // LvlOnce1 lets one delayed call be queued; otherwise each frame of the 3 s wait would queue
    // another. Zooming is switched off at once, ahead of the panel.
    if (LevelManager::deers <= 0 && LevelManager::levelsActivated && !LvlOnce1) {
        Invoke("LevelCompleted", 3.0f);
        if (Gun* gun = FirstLiveGun()) {
            gun->Zooming = false;
        }
        LvlOnce1 = true;
    }
    // Runs on each frame until the fader's alpha reaches 0.7, then latches LvlOnce and shows the
    // panel. Without a fader the panel comes at once.
    if (levelCompleted && !LvlOnce) {
        if (fader) {
            fader->sceneStarting = false;
        }
        if (!fader || fader->Alpha() >= 0.7f) {
            LvlOnce = true;
            LevelComplete();
        }
    }
}

void GameManagerScript::ShowFireButtons(bool on) {
    Show(fire1, on);
    Show(fire2, on);
}

void GameManagerScript::PauseMenu() {
    Show(PauseMenuPanel, true);
    engine::Time::SetTimeScale(0.0f);
    if (auto* state = KorvelScripts::SO_MainManager::Instance()) {
        state->TempData.IsCrossHairOn = false;
    }
    ShowFireButtons(false);
}

void GameManagerScript::Resume() {
    engine::Time::SetTimeScale(1.0f);
    if (auto* state = KorvelScripts::SO_MainManager::Instance()) {
        state->TempData.IsCrossHairOn = true;
    }
    ShowFireButtons(true);
    Show(PauseMenuPanel, false);
}

// Can be called directly as well as from Update; a repeated call sets the same state again.
// Gun::Instance and the gun found in the scene may differ, so both are disabled.
void GameManagerScript::GameOver() {
    StopPlaying();
    if (Gun::Instance) {
        Gun::Instance->SetEnabled(false);
    }
    if (Gun* gun = FirstLiveGun()) {
        gun->Zooming = false;
        gun->SetEnabled(false);
    }
    engine::Time::SetTimeScale(0.0f);
    Show(gameOverPanel, true);
    ShowFireButtons(false);
}

void GameManagerScript::LevelComplete() {
    StopPlaying();
    if (Gun::Instance) {
        Gun::Instance->SetEnabled(false);
    }
    engine::Time::SetTimeScale(0.0f);
    Show(levelCompletePanel, true);
    // Each call pays 500 coins. Update guards its call with LvlOnce, and LevelManager guards its
    // own with lvlOnce.
    engine::PlayerPrefs::SetInt("Coins", engine::PlayerPrefs::GetInt("Coins", 0) + 500);
    int started = engine::PlayerPrefs::GetInt("StartDeerlevel", 1);
    int completed = engine::PlayerPrefs::GetInt("DeerLevelCompleted", 1);
    // Progress moves when the mission played is at or past the stored number: playing 5 with 5
    // stored gives 6, while replaying 3 leaves 5. A stored 20 is not raised further.
    if (started >= completed && completed < 20) {
        engine::PlayerPrefs::SetInt("DeerLevelCompleted", started + 1);
    }
    if (zoomSlider) {
        zoomSlider->gameObject()->SetActive(false);
    }
    Show(deerImg, false);
    Show(timer, false);
    ShowFireButtons(false);
}

// The game over follows in steps: the clip and sound play now, InvokePreyDeath sets the flag 1.5 s
// later, and the next Update acts on it. A repeated call restarts the clip but not the sound.
void GameManagerScript::PreyDeath() {
    if (engine::GameObject* preyObject = engine::GameObject::FindWithTag("prey")) {
        if (auto* animation = preyObject->GetComponent<engine::Animation>()) {
            animation->Play("death", engine::PlayMode::StopAll);
        }
        if (!preydeathSound) {
            preydeathSound = true;
            if (auto* source = preyObject->GetComponent<engine::AudioSource>()) {
                source->Play();
            }
        }
    }
    if (fader) {
        fader->sceneStarting = false;
    }
    Invoke("InvokePreyDeath", 1.5f);
}

void GameManagerScript::LevelCompleted() {
    levelCompleted = true;
}
void GameManagerScript::InvokePreyDeath() {
    preyDeath = true;
}

void GameManagerScript::Replay() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

void GameManagerScript::Home() {
    engine::SceneManager::LoadScene(1);
}

void GameManagerScript::NextLevel() {
    // The stored value is what sets this apart from Home, which loads the same scene.
    engine::PlayerPrefs::SetInt("LevelSelection", 1);
    engine::SceneManager::LoadScene(1);
}

void GameManagerScript::RateUs() {
    Show(RateusPanel, false);
    engine::Application::OpenURL(storePageUrl);
}

void GameManagerScript::NoRateus() {
    Show(RateusPanel, false);
}

void GameManagerScript::MusicToggle() {
    // musc is true while muted. The first press after Start finds it false, shows musicOn and sets
    // the volume to 0; the next sets 1. The stored "Volume" setting is not changed.
    bool was = musc;
    musc = !musc;
    Show(musicOff, was);
    Show(musicOn, !was);
    engine::AudioListener::SetVolume(was ? 1.0f : 0.0f);
}

void GameManagerScript::InstructionPlay() {
    engine::Time::SetTimeScale(1.0f);
}

void GameManagerScript::closePanel(engine::GameObject* panel) {
    if (panel != nullptr) {
        panel->SetActive(false);
    }
}

void GameManagerScript::SwitchHud(bool on) {
    for (const engine::Ref<engine::GameObject>& entry : ObjectsWhichYouWantTo_Disable) {
        engine::GameObject* go = entry.get();
        if (go == nullptr) {
            continue;
        }
        // The object with this exact name has its canvas and its active state switched together,
        // so renaming it in the scene changes which branch it takes.
        if (go->name() == "HUD Navigation Canvas") {
            if (auto* canvas = go->GetComponent<engine::Canvas>()) {
                canvas->SetEnabled(on);
            }
            go->SetActive(on);
        } else if (auto* group = go->GetComponent<engine::CanvasGroup>()) {
            // Fading the group through its alpha leaves the object active, so its behaviours keep
            // running while it is hidden.
            group->SetAlpha(on ? 1.0f : 0.0f);
        } else {
            go->SetActive(on);
        }
    }
}

void GameManagerScript::EnableObj() {
    SwitchHud(true);
}
void GameManagerScript::DisableObj() {
    SwitchHud(false);
}

void GameManagerScript::ChangeZoom(float value) {
    if (Gun* gun = FirstLiveGun()) {
        // Rounds to the nearest index under the current rounding mode. By default ties go to the
        // even number, so 1.5 and 2.5 both give 2.
        gun->IndexZoom = static_cast<int>(std::nearbyint(value));
    }
}
