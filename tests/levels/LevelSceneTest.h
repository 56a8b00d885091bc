#pragma once

#include "tests/support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Canvas;
class Slider;
class Text;
} // namespace engine

class Gun;

namespace KorvelScripts {
class AICharacter;
class GamePlayManager;
class LevelHandler;
class LevelIntroGos;
class LevelsManager;
class SO_Animal;
class SO_Int;
class SO_Level;
class SO_Levels;
class SO_MainManager;
class TextTyper;
class Timer;
class UiGamePlay;
} // namespace KorvelScripts

namespace hunt::test {

// A small gameplay scene built the way the content builds one: the orchestrator, a HUD with its
// labels, the briefing, the countdown, the intro showcase and one level builder per level set, each
// with one level root per level (spawn point and creatures). The data assets (global state, level
// sets, animal types, one weapon whose rig is a small prefab) are made in code.
class LevelSceneTest : public EngineFixture {
protected:
    // What the scene and its data look like; tests change it before LoadLevel.
    struct Setup {
        // Targets of every level of the played set: animal asset name and count.
        std::vector<std::pair<std::string, int>> targets = {{"Deer", 2}, {"Bear", 1}};
        // Creatures placed in each level root, by animal asset name.
        std::vector<std::string> creatures = {"Deer", "Deer", "Bear"};
        // Levels in each set (and level roots under each builder).
        int levelCount = 3;
        // The selected level and the set's passed count.
        int selectedLevel = 0;
        int levelsPassed = 0;
        // Each level's briefing text and own reward.
        std::string description = "Hunt two deer today";
        int levelReward = 100;
        // Timed levels.
        bool timeBased = false;
        float totalTime = 0.0f;
        // The rig prefab: "TestRig" (a live gun) or "TestMachineGunRig".
        std::string rig = "TestRig";
        // Zoom steps of the rig's gun.
        std::vector<float> zoomSteps = {60.0f, 40.0f, 20.0f, 10.0f, 5.0f};
        // Adds a second builder, for the Adventure set, in front of the played one.
        bool secondBuilder = false;
        // Adds a replacement template per creature kind to each level root (the duel's copies).
        bool duelTemplates = false;
    };

    LevelSceneTest();

    // Builds the scene as build scene 3 and runs the frames that load it and start the level.
    void LoadLevel();
    // The briefing's continue button.
    void CloseBriefing();
    // The analytics events with this name.
    static int Events(const std::string& name);

    Setup setup_;
    // Runs at the end of the scene build, before anything wakes (to break the scene on purpose).
    std::function<void()> afterBuild_;

    // Data assets.
    KorvelScripts::SO_MainManager* main_ = nullptr;
    KorvelScripts::SO_Levels* clubHunt_ = nullptr;
    KorvelScripts::SO_Levels* adventure_ = nullptr;
    KorvelScripts::SO_Levels* machineGunSet_ = nullptr;
    KorvelScripts::SO_Levels* christmasSet_ = nullptr;
    KorvelScripts::SO_Animal* deer_ = nullptr;
    KorvelScripts::SO_Animal* bear_ = nullptr;
    KorvelScripts::SO_Animal* wolf_ = nullptr;

    // Scene pieces, filled when the scene is built.
    engine::Ref<KorvelScripts::GamePlayManager> gpm_;
    engine::Ref<KorvelScripts::UiGamePlay> hud_;
    engine::Ref<KorvelScripts::TextTyper> typer_;
    engine::Ref<KorvelScripts::Timer> timer_;
    engine::Ref<KorvelScripts::LevelIntroGos> intro_;
    engine::Ref<KorvelScripts::LevelsManager> builder_;
    engine::Ref<KorvelScripts::LevelsManager> otherBuilder_;
    engine::Ref<engine::GameObject> otherBuilderGo_;
    std::vector<engine::Ref<engine::GameObject>> levelRoots_;
    std::vector<engine::Ref<KorvelScripts::LevelHandler>> handlers_;
    engine::Ref<engine::Text> targetsLabel_;
    engine::Ref<engine::Text> timerLabel_;
    engine::Ref<engine::Text> descriptionLabel_;
    engine::Ref<engine::Text> rewardLabel_;
    engine::Ref<engine::GameObject> continueButton_;
    engine::Ref<engine::GameObject> instructions_;
    engine::Ref<engine::GameObject> touchControls_;
    engine::Ref<engine::GameObject> timerDisplay_;
    engine::Ref<engine::GameObject> hudNavigation_;
    engine::Ref<engine::GameObject> matchmaking_;
    engine::Ref<engine::GameObject> dummyHunter_;
    engine::Ref<engine::GameObject> deerModel_;
    engine::Ref<engine::GameObject> bearModel_;
    engine::Ref<engine::Canvas> gameplayCanvas_;
    engine::Ref<engine::Slider> zoomSlider_;

private:
    KorvelScripts::SO_Levels* MakeSet(const std::string& name);
    KorvelScripts::SO_Animal* MakeAnimal(const std::string& name);
    void RegisterPrefabs();
    void BuildScene();
    engine::Ref<KorvelScripts::LevelsManager> BuildLevels(KorvelScripts::SO_Levels* set,
                                                          const std::string& name, bool played);
};

} // namespace hunt::test
