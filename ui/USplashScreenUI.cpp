/*
 * Runs the splash as a chain of coroutines. Start chooses between a one-second wait on low-end
 * devices and the panel loop; the loop ends by starting SkipIE, which fades, asks for an ad and
 * calls LoadNext. LevelProgress and ProgreesLoad are a separate pair joined by `async`: the first
 * fills it, and the second does nothing until then.
 */
#include "ui/USplashScreenUI.h"

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/LoadingEffect.h"
#include "engine/sdk/SplashPanel.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "services/AdsManager.h"
#include "services/AppOpenLoad.h"

namespace KorvelScripts {
namespace {

constexpr float kLowEndDelay = 1.0f;
constexpr float kAfterInterstitial = 0.5f;
constexpr float kProgressLead = 0.1f;
constexpr float kProgressEase = 0.5f;

} // namespace

USplashScreenUI::USplashScreenUI() {
    // CountSkip is invoked by name, so this string has to agree with those given to
    // InvokeRepeating and CancelInvoke.
    RegisterMessage("CountSkip", &USplashScreenUI::CountSkip);
}

void USplashScreenUI::Start() {
    engine::PlayerPrefs::SetInt(kLevelSelectionKey, 0);
    // This path returns before the panels are hidden, the countdown starts or loadAppOpenAd is
    // set.
    if (AdsManager::isLowEndDevice) {
        StartCoroutine(LoadNextAfterASecond());
        return;
    }
    if (ProgreesSlider) {
        ProgreesSlider->gameObject()->SetActive(false);
    }
    InvokeRepeating("CountSkip", 1.0f, 1.0f);
    // All panels are hidden before the coroutine starts; in the other order this loop could hide
    // the first panel again.
    for (const USS& panel : m_SplashScreens) {
        if (panel.SplashUI) {
            panel.SplashUI->SetActive(false);
        }
    }
    StartCoroutine(SplashCorrutine());
    if (SkipUI && SkipUI->activeSelf()) {
        SkipUI->SetActive(false);
    }
    AppOpenLoad::loadAppOpenAd = true;
}

engine::Routine USplashScreenUI::LoadNextAfterASecond() {
    co_await engine::Wait(kLowEndDelay);
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex() + 1);
}

engine::Routine USplashScreenUI::SplashCorrutine() {
    const int count = static_cast<int>(m_SplashScreens.size());
    for (int i = 0; i < count; ++i) {
        engine::GameObject* panel = m_SplashScreens.at(static_cast<std::size_t>(current)).SplashUI.get();
        if (panel != nullptr) {
            panel->SetActive(true);
        }
        co_await engine::Wait(m_SplashScreens.at(static_cast<std::size_t>(i)).m_time);
        if (panel != nullptr) {
            if (auto* animator = panel->GetComponent<engine::SplashPanel>()) {
                animator->Hide();
            } else {
                panel->SetActive(false);
            }
        }
        if (admayLoad) {
            admayLoad->SetActive(true);
        }
        // Read before `current` moves on, so the gap belongs to the panel that was just hidden.
        co_await engine::Wait(m_SplashScreens.at(static_cast<std::size_t>(current)).WaitForNext);
        // Starting from 0 with three panels, `current` runs 0, 1, 2 in step with `i`, and the
        // third pass starts the ending instead of advancing.
        if (current < count - 1) {
            ++current;
        } else {
            StartCoroutine(SkipIE());
        }
    }
}

void USplashScreenUI::Skip() {
    StartCoroutine(SkipIE());
}

void USplashScreenUI::CountSkip() {
    // From the default of 2, the call after one second leaves 1, and the call after two leaves 0
    // and ends the repetition.
    --TimeForSkip;
    if (TimeForSkip <= 0) {
        CancelInvoke("CountSkip");
    }
}

engine::Routine USplashScreenUI::SkipIE() {
    if (Black) {
        engine::Color color = Black->color();
        // Alpha grows by the frame time, so a fade from 0 takes about a second; an image that is
        // already opaque skips the loop.
        while (color.a < 1.0f) {
            color.a += engine::Time::deltaTime();
            Black->SetColor(color);
            co_await engine::NextFrame();
        }
    }
    // No result is taken from the ad call: with or without a manager, the short wait and the scene
    // load follow.
    if (AdsManager* ads = AdsManager::Instance.get()) {
        ads->ShowInterstitialWithFallback();
    }
    co_await engine::Wait(kAfterInterstitial);
    LoadNext();
}

void USplashScreenUI::LoadNext() {
    // The automatic choice depends on build order, since it takes the index right after the active
    // scene's.
    if (autoLoadNextLevel) {
        engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex() + 1);
    } else {
        engine::SceneManager::LoadScene(NextLevel);
    }
}

void USplashScreenUI::LevelProgress() {
    async =
        autoLoadNextLevel
            ? engine::SceneManager::LoadSceneAsync(engine::SceneManager::GetActiveScene().buildIndex() + 1)
            : engine::SceneManager::LoadSceneAsync(NextLevel);
    if (async) {
        async->SetAllowSceneActivation(false);
    }
}

void USplashScreenUI::ProgreesLoad() {
    if (!ProgreesSlider || !async) {
        return;
    }
    // The bar aims 0.1 ahead of the load, so a progress of 0.9 already gives a target of 1.
    const float target = async->progress() + kProgressLead;
    // The bar covers this share of the remaining distance: in a 0.1 s frame the share is 0.05,
    // which moves it from 0 to 0.05 for a target of 1. The upper clamp stops a very long frame
    // from overshooting.
    const float step = engine::Mathf::Clamp(engine::Time::deltaTime() * kProgressEase, 0.0f, 1.0f);
    ProgreesSlider->SetValue(ProgreesSlider->value() + (target - ProgreesSlider->value()) * step);
    // `isDone` lets this branch run once, however often the step is called afterwards.
    if ((async->isDone() || ProgreesSlider->value() >= 1.0f) && !isDone) {
        isDone = true;
        if (HideLoadingWhenLoad && Loading) {
            Loading->Loading = false;
        }
    }
}

} // namespace KorvelScripts
