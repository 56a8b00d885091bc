/*
 * Measures on the game clock how long after a pass or a fail each canvas and the result scene
 * appear. SetUp brings a mission into play, hooks the scene-loaded event and stamps the start. The
 * tests then end the level and step frames through FirstTime until a canvas shows, while the
 * listener notes the result scene's arrival. The clock runs on between steps, so checks have to
 * follow the timeline's order.
 */
#include "tests/e2e/HuntFixture.h"

#include "engine/core/GameObject.h"
#include "engine/scenes/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "ui/UiGamePlay.h"

#include <gtest/gtest.h>

#include <functional>

namespace hunt::test {
namespace {

using namespace KorvelScripts;

// The end of a mission in the real gameplay scene, timed on the game clock from the moment the level
// ends, up to the result scene.
class EndFlow : public HuntFixture {
protected:
    void SetUp() override {
        StartLevel("ClubHunt_Levels", 1);
        ASSERT_TRUE(FinishBriefing());
        CloseBriefing();
        ASSERT_TRUE(State().TempData.IsLevelPlaying);
        engine::SceneManager::sceneLoaded().AddListener([this](engine::Scene scene, engine::LoadSceneMode) {
            if (scene.buildIndex() == UiGamePlay::kResultSceneIndex) {
                resultAt_ = Elapsed();
            }
        });
        // Stamped last, so the briefing does not count. The tests end the level before stepping
        // another frame, which makes this the moment of the end.
        start_ = engine::Time::time();
    }
    float Elapsed() const { return engine::Time::time() - start_; }
    // Seconds after the end at which `shown` first held, stepping frames up to `limit`.
    float FirstTime(const std::function<bool()>& shown, float limit) {
        // The limit counts from the level's end, not from this call: entered at 1.5 s with a limit
        // of 3, it has 1.5 s left.
        while (Elapsed() < limit) {
            if (shown()) {
                return Elapsed();
            }
            Frames(1);
        }
        // Negative, so it fails the EXPECT_NEAR checks on the expected times.
        return -1.0f;
    }
    static bool On(const engine::Ref<engine::Canvas>& canvas) { return canvas && canvas->enabled(); }

    float start_ = 0.0f;
    float resultAt_ = -1.0f;
};

// One frame at 60 per second plus a millisecond for rounding, about 0.018 s: 1.5 s passes from
// roughly 1.482 to 1.518.
constexpr float kFrame = 1.0f / 60.0f + 0.001f;

TEST_F(EndFlow, APassRunsItsTimelineOnceEvenWhenAFailFollows) {
    engine::Ref<UiGamePlay> hud(&Hud());
    Orchestrator().LevelPassed(100, 3, 100);
    EXPECT_FALSE(hud->uiCanvases.GamePlay->enabled()) << "the HUD goes at once";
    EXPECT_TRUE(State().TempData.IsLevelPassed);
    Seconds(1.0f);
    Orchestrator().LevelFailed("PlrKilled");
    EXPECT_TRUE(State().TempData.IsLevelPassed) << "the level ended once";

    float prePass = FirstTime([&] { return On(hud->uiCanvases.PreLevelPass); }, 3.0f);
    EXPECT_NEAR(prePass, 1.5f, kFrame);
    EXPECT_FALSE(hud->isInterstitialAdShown);
    float loading = FirstTime([&] { return On(hud->uiCanvases.Loading); }, 3.0f);
    EXPECT_NEAR(loading, 2.35f, kFrame);
    EXPECT_TRUE(hud->isInterstitialAdShown);
    EXPECT_FALSE(On(hud->uiCanvases.PreLevelFail));
    // Steps only the time that remains, about 0.6 s after the loading canvas at 2.35 s.
    Seconds(2.95f - Elapsed());
    EXPECT_LT(resultAt_, 0.0f) << "not before 3 s";
    Seconds(0.5f);
    ASSERT_GE(resultAt_, 3.0f);
    EXPECT_LT(resultAt_, 3.2f) << "the result scene is asked for at 3 s and loads a few frames later";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), UiGamePlay::kResultSceneIndex);
    Seconds(0.5f);
    EXPECT_TRUE(Hud().uiCanvases.LevelPass->enabled());
    EXPECT_FALSE(Hud().uiCanvases.LevelFail->enabled());
}

TEST_F(EndFlow, AFailShowsItsPanelAndTheResultSceneSooner) {
    engine::Ref<UiGamePlay> hud(&Hud());
    Orchestrator().LevelFailed("OutOfTime");
    float preFail = FirstTime([&] { return On(hud->uiCanvases.PreLevelFail); }, 3.0f);
    EXPECT_NEAR(preFail, 0.5f, kFrame);
    float loading = FirstTime([&] { return On(hud->uiCanvases.Loading); }, 3.0f);
    EXPECT_NEAR(loading, 1.35f, kFrame);
    Seconds(4.0f - Elapsed());
    EXPECT_GE(resultAt_, 3.5f);
    EXPECT_LT(resultAt_, 3.7f);
    Seconds(0.5f);
    EXPECT_TRUE(Hud().uiCanvases.LevelFail->enabled());
    EXPECT_TRUE(Hud().uiCanvases.Level_Fail_Panel->gameObject()->activeSelf());
    EXPECT_FALSE(Hud().uiCanvases.LevelPass->enabled());
}

} // namespace
} // namespace hunt::test
