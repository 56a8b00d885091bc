#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AsyncOperation;
class Image;
class LoadingEffect;
class Slider;
} // namespace engine

namespace KorvelScripts {

// The first scene's splash: the studio's panels one after another, a fade to black, an interstitial,
// then the next scene. A low-end device skips it all and loads the next scene after a second.
class USplashScreenUI : public engine::Behaviour {
public:
    // One panel: its object, how long it shows and the gap after it hides.
    struct USS {
        engine::Ref<engine::GameObject> SplashUI;
        float m_time = 2.0f;
        float WaitForNext = 1.0f;
    };

    // The integer flag written at start (the older screens write it too).
    static constexpr const char* kLevelSelectionKey = "LevelSelection";

    // Loaded by name when `autoLoadNextLevel` is off.
    std::string NextLevel = "MainMenu";
    // The panels in showing order.
    std::vector<USS> m_SplashScreens;
    // Used only by the progress step, where it has no effect.
    bool SkipWhenLoadLevel = true;
    // Progress step: hide the loading effect once the load is done.
    bool HideLoadingWhenLoad = true;
    // Counted down once a second after start.
    int TimeForSkip = 2;
    // The skip button: hidden at start and never shown.
    engine::Ref<engine::GameObject> SkipUI;
    // The full-screen image faded to opaque at the end.
    engine::Ref<engine::Image> Black;
    // Hidden at start.
    engine::Ref<engine::Slider> ProgreesSlider;
    // Switched on after each panel hides.
    engine::Ref<engine::GameObject> admayLoad;
    engine::Ref<engine::LoadingEffect> Loading;
    // The panel shown.
    int current = 0;
    // The progress step's background load.
    std::shared_ptr<engine::AsyncOperation> async;
    bool isDone = false;
    // Load the next build index instead of `NextLevel`.
    bool autoLoadNextLevel = false;

    USplashScreenUI();

    // Starts the ending (fade, interstitial, next scene).
    void Skip();
    // One second of the skip countdown.
    void CountSkip();
    // Moves the progress bar toward the background load's progress.
    void ProgreesLoad();
    // Starts the background load of the next scene with its activation held back.
    void LevelProgress();
    // Read by nobody.
    bool isPro() const { return false; }

    void Start() override;

private:
    engine::Routine LoadNextAfterASecond();
    engine::Routine SplashCorrutine();
    engine::Routine SkipIE();
    // Loads the next build index or the named scene at once.
    void LoadNext();
};

} // namespace KorvelScripts
