#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Canvas;
class Text;
} // namespace engine

namespace KorvelScripts {

class LevelHandler;
class LevelIntroGos;
class SO_Animal;
class SO_Level;
class SO_Levels;
class SO_MainManager;
class TextTyper;

// The level builder of one level set, owning one level root per level as its children. Only the
// selected set's builder survives its creation; it builds the selected level, counts target kills
// and passes the level when the last target falls (in a duel it replaces the creatures instead).
class LevelsManager : public engine::Behaviour {
public:
    // The builder of the selected set.
    static engine::Ref<LevelsManager> instance;

    // The global state, taken at creation.
    engine::Ref<SO_MainManager> soMainManager;
    // The level set this builder serves.
    engine::Ref<SO_Levels> mySoLevels;
    // The LevelHandler of each child, by child index.
    std::vector<engine::Ref<LevelHandler>> levelHandlers;
    // The children (level roots), by child index.
    std::vector<engine::Ref<engine::GameObject>> goLevels;
    // Optional label showing the remaining target count as a plain number.
    engine::Ref<engine::Text> txtRemainingDeers;
    // Index of the selected level (= child index).
    int levelId = 0;
    // The gameplay HUD canvas, enabled at set-up.
    engine::Ref<engine::Canvas> cnvGamePlay;
    // The intro showcase.
    engine::Ref<LevelIntroGos> sLevelIntroGos;
    // Whether the orchestrator shows the countdown display; true once the set-up ran through.
    bool show_Health_Timer_Bar = false;
    // The HUD navigation-marker canvas, activated at start.
    engine::Ref<engine::GameObject> cnvHudNavigation;
    // The intro briefing.
    engine::Ref<TextTyper> sTextTyper;
    // The level's total target count.
    int TotalAnimalCount = 0;
    // The level is timed: the countdown runs only then.
    bool IsTimeBasedLevel = false;
    // Pass reward of the level.
    int levelReward = 0;
    // Reward per hunted target.
    int singleAnimalHuntReward = 0;
    // The selected level.
    engine::Ref<SO_Level> soLevel;
    // The animal type of each of the level's targets, in target order.
    std::vector<engine::Ref<SO_Animal>> targetSoAnimals;

    // The selected set's builder, or nullptr.
    static LevelsManager* Instance() { return instance.get(); }

    // Builds the selected level: rig, targets, rewards, time limit and intro.
    void FncStart();
    // Brings the selected level root to life and shows the objective.
    void ActivateLevel();
    // Counts the kill of a creature of `soAnimalType`, or in a duel replaces the creatures.
    void AnimalKilled(SO_Animal* soAnimalType);
    // Advances the set's passed count when the selected level is at the frontier.
    void IncrementLevelsPassedCount();
    // The spawned rig of the selected level's spawn point.
    engine::Transform* GetPlayerTransform() const;
    // Targets still to be hunted.
    int AnimalCount() const;

    // Keeps this builder only when it serves the selected set.
    void Awake() override;

private:
    // The level set-up after the roots are taken.
    void SetLevel();
    // Pays and records the pass.
    void LevelPassed();
    // The duel's fresh creatures after every kill.
    void RegenerateAll();
};

} // namespace KorvelScripts
