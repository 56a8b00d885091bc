/*
 * Plays the splash on a fixed 1/60 s step and checks when it hides panels, fades to black and
 * changes scene. Three build scenes are registered up front; Open() loads the splash one, whose
 * callback Build() assembles the objects from the fixture's settings, and marks the start time.
 * When() then steps frames and reports times from that mark, so the tests can compare a whole run
 * with a timeline.
 */
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/SplashPanel.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/AdsManager.h"
#include "services/AppOpenLoad.h"
#include "tests/support/EngineFixture.h"
#include "ui/USplashScreenUI.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace KorvelScripts;
using engine::GameObject;

// The splash in a scene of its own at build index 10 with two default panels, the next build index
// and a scene called "MainMenu" each marked by what loads.
class SplashTest : public hunt::test::EngineFixture {
protected:
    SplashTest() {
        // These flags are static and outlive an engine, so each test resets what an earlier one
        // may have set.
        AdsManager::isLowEndDevice = false;
        AppOpenLoad::loadAppOpenAd = false;
        engine::SceneManager::RegisterBuildScene(10, "SplashUnderTest", [this] { Build(); });
        engine::SceneManager::RegisterBuildScene(11, "NextInBuild", [] {});
        engine::SceneManager::RegisterBuildScene(12, "MainMenu", [] {});
    }
    ~SplashTest() override { AdsManager::isLowEndDevice = false; }

    void Build() {
        if (withAds_) {
            GameObject::Create("Ads")->AddComponent<AdsManager>();
        }
        GameObject* go = GameObject::Create("Splash");
        splash_ = go->AddComponent<USplashScreenUI>();
        for (const char* name : {"Panel 1", "Panel 2"}) {
            GameObject* panel = GameObject::Create(name);
            panel->AddComponent<engine::RectTransform>();
            panel->AddComponent<engine::SplashPanel>();
            // By the timeline tested below, 2 s is how long the panel shows before it hides and 1
            // s the wait before the next step.
            splash_->m_SplashScreens.push_back({panel, 2.0f, 1.0f});
        }
        auto* black = GameObject::Create("Black")->AddComponent<engine::Image>();
        black->SetColor(engine::Color(0.0f, 0.0f, 0.0f, blackAlpha_));
        splash_->Black = black;
    }
    GameObject* Panel(int i) const {
        return splash_->m_SplashScreens.at(static_cast<std::size_t>(i)).SplashUI.get();
    }
    std::string Active() const { return engine::SceneManager::GetActiveScene().name(); }

    // Seconds from the splash's first frame until `event` first holds (nothing after `limit`).
    template <class Event>
    std::optional<float> When(Event event, float limit = 12.0f) {
        // The event is tested before a frame is run, so one that already holds gives the current
        // time. Time is not rewound between calls, so events must be asked for in the order they
        // happen.
        while (engine::Time::time() - start_ < limit) {
            if (event()) {
                return engine::Time::time() - start_;
            }
            Frames(1);
        }
        return std::nullopt;
    }
    void Open() {
        engine::SceneManager::LoadScene(10);
        Frames(1);
        start_ = engine::Time::time();
        Frames(1);
    }

    USplashScreenUI* splash_ = nullptr;
    // Build() reads this and the alpha below, so a test must set them before Open().
    bool withAds_ = true;
    float blackAlpha_ = 0.0f;
    float start_ = 0.0f;
};

TEST_F(SplashTest, TwoDefaultPanelsShowHideFadeAndOpenTheMainMenu) {
    Open();
    // The -1 default tells a key that was never written from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(USplashScreenUI::kLevelSelectionKey, -1), 0);
    EXPECT_TRUE(AppOpenLoad::loadAppOpenAd);
    EXPECT_TRUE(Panel(0)->activeSelf());
    EXPECT_FALSE(Panel(1)->activeSelf());
    auto hiding = [this](int i) {
        return [this, i] { return Panel(i)->GetComponent<engine::SplashPanel>()->hiding(); };
    };
    struct Expected {
        const char* what;
        std::optional<float> at;
        float seconds;
    };
    std::optional<float> hide1 = When(hiding(0));
    std::optional<float> on2 = When([this] { return Panel(1)->activeSelf(); });
    std::optional<float> hide2 = When(hiding(1));
    std::optional<float> fade = When([this] { return splash_->Black->color().a > 0.0f; });
    std::optional<float> opaque = When([this] { return splash_->Black->color().a >= 1.0f; });
    std::optional<float> menu = When([this] { return Active() == "MainMenu"; });
    // Each panel takes 2 + 1 s, so the second shows at 3, hides at 5 and the fade starts at 6. The
    // fade lasts 1 s and the menu follows 0.5 s later.
    const Expected timeline[] = {{"panel 1 hides", hide1, 2.0f},    {"panel 2 shows", on2, 3.0f},
                                 {"panel 2 hides", hide2, 5.0f},    {"the fade starts", fade, 6.0f},
                                 {"black is opaque", opaque, 7.0f}, {"the menu loads", menu, 7.5f}};
    for (const Expected& e : timeline) {
        ASSERT_TRUE(e.at.has_value()) << e.what;
        // 0.06 s allows between three and four frames of 1/60 s.
        EXPECT_NEAR(*e.at, e.seconds, 0.06f) << e.what;
    }
}

TEST_F(SplashTest, ALowEndDeviceLoadsTheNextBuildIndexAfterASecondWithoutThePanels) {
    // The ad manager finds a low-end device as it wakes, before the splash's first frame.
    engine::Application::SetSystemMemorySizeOverride(2000);
    Open();
    ASSERT_TRUE(AdsManager::isLowEndDevice);
    EXPECT_TRUE(Panel(0)->activeSelf()) << "the scene stays as authored";
    EXPECT_TRUE(Panel(1)->activeSelf());
    EXPECT_FALSE(AppOpenLoad::loadAppOpenAd);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(USplashScreenUI::kLevelSelectionKey, -1), 0);
    std::optional<float> next = When([this] { return Active() == "NextInBuild"; });
    ASSERT_TRUE(next.has_value());
    EXPECT_NEAR(*next, 1.0f, 0.06f);
}

TEST_F(SplashTest, AnOpaqueBlackEndsAtOnceAndNoAdManagerIsNoObstacle) {
    withAds_ = false;
    blackAlpha_ = 1.0f;
    Open();
    splash_->autoLoadNextLevel = true;
    splash_->Skip();
    std::optional<float> next = When([this] { return Active() == "NextInBuild"; });
    ASSERT_TRUE(next.has_value());
    // The same 0.5 s as between an opaque black and the menu in the full run: neither panels nor
    // fade add time.
    EXPECT_NEAR(*next, 0.5f, 0.06f);
}

TEST_F(SplashTest, TheSkipCountdownOnlyCounts) {
    Open();
    // The wait ends while the second panel is due on screen (3 to 5 s); the countdown must be at 0
    // with no call pending by then.
    Seconds(3.5f);
    EXPECT_EQ(splash_->TimeForSkip, 0);
    EXPECT_FALSE(splash_->IsInvoking("CountSkip"));
}

} // namespace
