/*
 * Opens build scenes that contain a SceneLoader and watches when, how and to where it moves on.
 * The fixture registers seven scenes by build index, and each scene runs its slot of setUp_ while
 * it is being built. A test therefore fills the slot first, then calls Open, then advances time
 * and reads the active scene. The loader moves on by itself, either after a delay or when its
 * eased progress passes a threshold, or on a direct FncLoadScene call.
 */
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/AdPlaceholder.h"
#include "engine/sdk/MobileAds.h"
#include "engine/time/RoutineRunner.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SO_Scene.h"
#include "framework/SceneLoader.h"
#include "services/AdsManager.h"
#include "tests/framework/FrameworkFixture.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

using KorvelScripts::SceneLoader;
using KorvelScripts::SO_Scene;

class SceneLoaderTest : public hunt::test::FrameworkFixture {
protected:
    SceneLoaderTest() {
        // The game's build list, each scene with a marker; a test puts a loader into the scenes it needs.
        const char* names[] = {"Splash",         "MainMenu", "Loading",        "Gameplay_Day",
                               "Gameplay_Night", "Levels",   "UILevelComplete"};
        for (int i = 0; i < 7; ++i) {
            // The builder runs long after this constructor has returned, so it holds its own
            // copies of the index and name. It reads setUp_ through this at build time, which lets
            // a test fill the slot after registration.
            engine::SceneManager::RegisterBuildScene(i, names[i], [this, i, name = std::string(names[i])] {
                engine::GameObject::Create(name + " marker");
                // Calling an empty std::function throws, so scenes without a set-up are skipped.
                if (setUp_[i]) {
                    setUp_[i]();
                }
            });
        }
    }

    // A loader on its own object in the scene being built.
    static SceneLoader* AddLoader() {
        return engine::GameObject::Create("Scene Loader")->AddComponent<SceneLoader>();
    }

    static SO_Scene* Scene(const char* name) { return engine::Resources::Load<SO_Scene>(name); }

    // Loads a scene and runs its first frame (the loader's Start).
    void Open(int buildIndex) {
        engine::SceneManager::LoadScene(buildIndex);
        Frames(2);
    }

    static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

    std::function<void()> setUp_[7];
    // Set by a test's set-up while the scene is built. It is a plain pointer, so it must not be
    // used once that scene has been replaced.
    SceneLoader* loader_ = nullptr;
};

TEST_F(SceneLoaderTest, BarAndPercentageShowTheEasedProgress) {
    engine::Text* text = nullptr;
    engine::Image* bar = nullptr;
    setUp_[1] = [&] {
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        text = engine::GameObject::Create("Percent", canvas->transform())->AddComponent<engine::Text>();
        bar = engine::GameObject::Create("Bar", canvas->transform())->AddComponent<engine::Image>();
        loader_ = AddLoader();
        loader_->txtProgress = text;
        loader_->imgProgressBar = bar;
    };
    Open(1);
    EXPECT_EQ(text->text(), "0 %");

    Seconds(5.0f);
    float shown = loader_->dummyProgressValue;
    // A fraction of the remaining gap per frame: about 1 - 1/e after five seconds at 0.2.
    EXPECT_NEAR(shown, 1.0f - std::exp(-1.0f), 0.01f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), shown);
    EXPECT_EQ(text->text(), std::to_string(engine::Mathf::RoundToInt(shown * 100.0f)) + " %");
    EXPECT_EQ(Active(), "MainMenu");
}

TEST_F(SceneLoaderTest, ProgressPastTheThresholdLoadsTheNextSceneOnce) {
    setUp_[1] = [&] {
        loader_ = AddLoader();
        loader_->autoLoadNextScene = true; // without autoLoad: only the threshold step loads
    };
    Open(1);
    // At 0.2 per second the progress is about 1 - exp(-2.2) = 0.889 after 11 s and 1 - exp(-2.4) =
    // 0.909 after 12 s. The threshold lies between the two.
    Seconds(11.0f);
    EXPECT_EQ(Active(), "MainMenu");
    EXPECT_FALSE(loader_->loadOnce);
    Seconds(1.0f);
    // No target scene is set, so the loader takes the next build index, from 1 to 2.
    EXPECT_EQ(Active(), "Loading");
}

TEST_F(SceneLoaderTest, AutomaticLoadAtTheFirstFrameLandsWithTimeAtFullSpeed) {
    setUp_[0] = [&] {
        loader_ = AddLoader();
        loader_->autoLoad = true;
        loader_->TargetSoScene = Scene("Scene_Gameplay_Day");
    };
    engine::Time::SetTimeScale(0.0f); // a level that left the game paused
    Open(0);
    Frames(1);
    EXPECT_EQ(Active(), "Gameplay_Day");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SceneLoaderTest, EveryLoaderSceneRunsAtFullSpeedFromItsFirstFrame) {
    setUp_[4] = [&] {
        // The scene pauses time itself before the loader exists, so full speed afterwards must be
        // the loader's doing.
        engine::Time::SetTimeScale(0.0f);
        loader_ = AddLoader();
    };
    Open(4);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_GT(loader_->dummyProgressValue, 0.0f) << "the progress moves from the next frame on";
}

TEST_F(SceneLoaderTest, LoadingSceneShowsItsAdsThenLoadsAfterTheDelay) {
    // Ads load in 0.1 s, so the half second below is enough for the manager to have them ready
    // before the loading scene opens.
    engine::MobileAds::Settings().loadDelay = 0.1f;
    engine::MobileAds::Settings().adSeconds = 10.0f;
    engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    Frames(1);
    Seconds(0.5f); // the manager's ads have loaded
    AdsManager& ads = *AdsManager::Instance;
    engine::Text* adMayLoad = nullptr;
    setUp_[2] = [&] {
        loader_ = AddLoader();
        loader_->autoLoad = true;
        loader_->autoLoadNextScene = true;
        loader_->sceneLoadDelay = 2.0f;
        adMayLoad = engine::GameObject::Create("Ad may load")->AddComponent<engine::Text>();
        // The text starts hidden, so that finding it active later shows the loader switched it on.
        adMayLoad->gameObject()->SetActive(false);
        loader_->imgAdMayLoad = adMayLoad;
    };
    // A routine due in 100 s could not have finished by itself when it is checked.
    auto earlier = engine::RoutineRunner::CallDelayed(100.0f, [] {});
    Open(2);
    EXPECT_FALSE(earlier.IsRunning()) << "opening the loading scene ends the routines of earlier scenes";
    EXPECT_TRUE(adMayLoad->gameObject()->activeSelf());
    EXPECT_EQ(log_.Count(engine::LogLevel::Info, "loading ad"), 1);
    EXPECT_TRUE(ads.Large_Banner_View_Left_Bottom->isDrawn());
    Seconds(0.9f);
    EXPECT_EQ(engine::AdPlaceholder::showing(), nullptr);
    Seconds(0.2f);
    EXPECT_NE(engine::AdPlaceholder::showing(), nullptr) << "the interstitial after one second";
    // This brings the clock to 0.9 + 0.2 + 1.8 = 2.9 s with the scene still open. The 2 s delay
    // follows the one second wait before the interstitial, so the load comes at about 3 s, even
    // though the ad is set to last 10 s.
    Seconds(1.8f);
    EXPECT_EQ(Active(), "Loading");
    Seconds(0.3f);
    EXPECT_EQ(Active(), "Gameplay_Day");
}

TEST_F(SceneLoaderTest, ShortDelayInTheLoadingSceneSkipsTheAdSteps) {
    setUp_[2] = [&] {
        loader_ = AddLoader();
        loader_->autoLoad = true;
        loader_->TargetSoScene = Scene("Scene_Levels");
        // The same scene with a 2 s delay went through the ad steps. At 0.5 s they are left out,
        // and the load falls between the checks at 0.4 s and 0.6 s.
        loader_->sceneLoadDelay = 0.5f;
    };
    Open(2);
    Seconds(0.4f);
    EXPECT_EQ(Active(), "Loading");
    Seconds(0.2f);
    EXPECT_EQ(Active(), "Levels");
    EXPECT_EQ(log_.Count(engine::LogLevel::Info, "loading ad"), 0);
}

TEST_F(SceneLoaderTest, BackgroundLoadReplacesTheOpenScenesEvenWhenAskedToAdd) {
    setUp_[1] = [&] { loader_ = AddLoader(); };
    Open(1);
    // The second argument asks for a background load and the third for an added scene. Here the
    // first request wins, and one scene remains.
    loader_->FncLoadScene(Scene("Scene_Levels"), true, true);
    Frames(8);
    EXPECT_EQ(Active(), "Levels");
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
}

TEST_F(SceneLoaderTest, ImmediateLoadCanAddAScene) {
    setUp_[1] = [&] { loader_ = AddLoader(); };
    Open(1);
    // With the background flag off the add request is honoured, so the old scene stays open beside
    // the new one.
    loader_->FncLoadScene(Scene("Scene_Levels"), false, true);
    Frames(2);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
}

} // namespace
