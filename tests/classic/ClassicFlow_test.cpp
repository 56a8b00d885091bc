/*
 * Steps the small parts around a classic hunt: timer label, loading bar and caption, deer count,
 * mission end, jeep and cut scene. Each test builds just the objects it needs and wires their
 * public fields by hand. The mission number reaches LevelManager through the stored
 * "StartDeerlevel" preference, which is why it is written before the component is added. The count
 * of deer is static, shared between the controller and the spawners.
 */
#include "classic/CutSceneManager.h"
#include "classic/DeerSpawning.h"
#include "classic/LevelManager.h"
#include "classic/Loadiing.h"
#include "classic/MoveJeep.h"
#include "classic/Timer.h"
#include "classic/loadingText.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/framework/FrameworkFixture.h"

#include <cmath>
#include <set>
#include <string>

namespace {

using engine::GameObject;

class ClassicFlowTest : public hunt::test::FrameworkFixture {};

TEST(ClassicTimerLabel, PrintsWholeMinutesAndSecondsWithTwoDigits) {
    struct Case {
        float left;
        const char* label;
    };
    // Minutes are floored but seconds are rounded on their own, without a carry: 59.6 gives 0
    // minutes and 60 seconds, so "00:60" is the expected label and not "01:00".
    for (const Case& c :
         {Case{59.6f, "00:60"}, Case{61.0f, "01:01"}, Case{90.0f, "01:30"}, Case{5.2f, "00:05"}}) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(classic::Timer::Label(std::floor(c.left / 60.0f), std::fmod(c.left, 60.0f)), c.label);
    }
}

TEST_F(ClassicFlowTest, TheLoadingBarEasesPastNinetyPercentAndLoadsTheHuntOnce) {
    engine::SceneManager::RegisterBuildScene(40, "deer hunting 1", [] { GameObject::Create("Hunt"); });
    GameObject* panel = GameObject::Create("Loading");
    panel->AddComponent<engine::RectTransform>();
    auto* bar = GameObject::Create("Bar", panel->transform())->AddComponent<engine::Image>();
    bar->SetFillAmount(0.0f);
    auto* label = GameObject::Create("Percent", panel->transform())->AddComponent<engine::Text>();
    auto* loader = panel->AddComponent<Loadiing>();
    loader->loading = bar;
    loader->loadTxt = label;
    loader->speed = 1.0f;
    // An ease toward full at rate 1 would follow 1 - e^-t and pass 0.9 at about 2.30 seconds,
    // between the checks at 2.2 and 2.4; a steady fill would be there after 0.9 seconds.
    Seconds(2.2f);
    EXPECT_NE(engine::SceneManager::GetActiveScene().name(), "deer hunting 1");
    EXPECT_LT(bar->fillAmount(), 0.9f);
    Seconds(0.2f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "deer hunting 1");
    // The default of -1 shows that the 0 was really stored and is not just a missing key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelSelection", -1), 0);
}

TEST_F(ClassicFlowTest, TheLoadingCaptionCyclesItsTexts) {
    auto* caption = GameObject::Create("Caption")->AddComponent<engine::Text>();
    auto* cycle = caption->gameObject()->AddComponent<loadingText>();
    cycle->loading = caption;
    cycle->TextArray = {"a", "b", "c", "d"};
    std::string seen;
    for (int frame = 0; frame < 80; ++frame) {
        Frames(1);
        // Adds a caption only when its last letter changes, which works because the texts are
        // single, different letters. The fifth entry shows the cycle wrapping back to "a".
        if (seen.empty() || seen.back() != caption->text().back()) {
            seen += caption->text();
        }
    }
    EXPECT_EQ(seen.substr(0, 5), "abcda");
}

TEST_F(ClassicFlowTest, DeerSpawnersAfterTheControllerAddToTheMissionsCount) {
    engine::Prefabs::Register("Test_Deer", [] { return GameObject::Create("Deer"); });
    engine::PlayerPrefs::SetInt("StartDeerlevel", 1);
    auto* controller = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    (void)controller;
    // Set after the controller exists, so the spawners start from a known count: 2 + 3 = 5.
    LevelManager::deers = 2;
    for (int i = 0; i < 3; ++i) {
        GameObject* spawner = GameObject::Create("DeerSpawning");
        // Kept inactive until deerInstance is set, because the spawner does its work on
        // activation; no frame runs before the count is checked.
        spawner->SetActive(false);
        spawner->AddComponent<DeerSpawning>()->deerInstance = engine::Prefab("Test_Deer");
        spawner->SetActive(true);
    }
    EXPECT_EQ(LevelManager::deers, 5);
}

TEST_F(ClassicFlowTest, AMissionOutsideTheTableHasNoTargetsAndCompletesByItself) {
    engine::PlayerPrefs::SetInt("StartDeerlevel", 25);
    auto* controller = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    EXPECT_EQ(controller->fSniper, 1);
    EXPECT_EQ(LevelManager::deers, 0);
    // With no targets the first frame already finds the mission done. Completion is then only
    // scheduled, so the test looks for the pending call and not for its effects.
    Frames(1);
    EXPECT_TRUE(controller->lvlOnce);
    EXPECT_TRUE(controller->IsInvoking("LevelCompleteFunc"));
}

TEST_F(ClassicFlowTest, TheJeepDrivesOnGameTimeOnly) {
    GameObject* jeep = GameObject::Create("Jeep");
    jeep->AddComponent<MoveJeep>();
    Seconds(1.0f);
    float driven = jeep->transform()->position().z;
    EXPECT_NEAR(driven, 1.0f, 0.05f);
    // Frames still run at scale zero, but game time stands still, so the position must stay
    // exactly the same.
    engine::Time::SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(jeep->transform()->position().z, driven);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ClassicFlowTest, TheCutSceneShowsTheSpeciesAnimalOnly) {
    auto* cutscene = GameObject::Create("CutScene")->AddComponent<CutSceneManager>();
    cutscene->Gazelle = GameObject::Create("Gazelle");
    cutscene->Goat = GameObject::Create("Goat");
    cutscene->Lion = GameObject::Create("Lion");
    cutscene->Bear = GameObject::Create("Bear");
    cutscene->Crocodile = GameObject::Create("Crocodile");
    // All five start hidden, so one found active later was shown by Set_Active.
    for (auto* go :
         {&cutscene->Gazelle, &cutscene->Goat, &cutscene->Lion, &cutscene->Bear, &cutscene->Crocodile}) {
        (*go)->SetActive(false);
    }
    // The Deer type is represented by the Gazelle object.
    cutscene->Set_Active(LevelManager::Animaltype::Deer, true);
    EXPECT_TRUE(cutscene->Gazelle->activeSelf());
    cutscene->Set_Active(LevelManager::Animaltype::Goat, true);
    EXPECT_TRUE(cutscene->Goat->activeSelf());
    cutscene->Set_Active(LevelManager::Animaltype::Deer, false);
    EXPECT_FALSE(cutscene->Gazelle->activeSelf());
    EXPECT_FALSE(cutscene->Lion->activeSelf());
}

} // namespace
