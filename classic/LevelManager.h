#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class Image;
class Text;
} // namespace engine

class CutSceneManager;

// The classic hunt's mission controller, one per classic hunting scene: at wake it reads the chosen
// weapon slot and mission number, creates the weapon rig, applies the mission's row (briefing, targets,
// species, time limit, rig pose) and keeps the remaining-target count that the animals lower; at zero it
// completes the mission. It also owns the infrared toggle. Missions are numbered 1 to 20 everywhere:
// mission n uses row, level object, timer and spawn point n - 1.
class LevelManager : public engine::Behaviour {
public:
    // Target species of a classic mission (Goat is the Ibex the player reads about).
    enum class Animaltype { Deer = 0, Lion = 1, Goat = 2, Bear = 3, Crocodile = 4 };

    // One row of the mission table.
    struct Mission {
        // The briefing text, typed letter by letter.
        std::string briefing;
        // Targets to hunt.
        int targets = 0;
        Animaltype species = Animaltype::Deer;
        // The mission runs the countdown.
        bool timer = false;
        // Shows the timer and health bar; unset leaves the scene's value.
        std::optional<bool> bar;
        // Completion asks the player to rate the game.
        bool rateUs = false;
    };

    // The controller of the running scene, set at wake.
    inline static engine::Ref<LevelManager> instance;
    // Targets still to be hunted.
    inline static int deers = 0;
    // The count at the end of wake.
    inline static int totalDeers = 0;
    // The hunt has started (the briefing's start button).
    inline static bool levelsActivated = false;

    // The mission table (content).
    std::vector<Mission> missions;
    // One object per mission; the running one's is activated when the hunt starts.
    std::vector<engine::Ref<engine::GameObject>> level;
    // One rig pose per mission.
    std::vector<engine::Ref<engine::GameObject>> spawnPoint;
    // The time limit per mission, in seconds.
    std::vector<float> timers;
    // The created weapon rig.
    engine::Ref<engine::GameObject> finalSniper;
    // Shows the remaining-target count.
    engine::Ref<engine::Text> remainingDeers;
    // The mission number read at wake (1 to 20).
    int n = 1;
    // The weapon slot read at wake (1-based).
    int fSniper = 1;
    // The briefing canvas.
    engine::Ref<engine::Canvas> canvas;
    bool lvlOnce = false;
    bool sOnce = false;
    Animaltype animalType = Animaltype::Deer;
    // True while the infrared view is off.
    bool infraCheck = true;
    engine::Ref<engine::Image> deerIcon;
    engine::Ref<engine::Image> lionIcon;
    engine::Ref<CutSceneManager> cutscene;
    bool hasTimer = false;
    bool show_Health_Timer_Bar = false;
    engine::Ref<engine::GameObject> IndicatorObj;
    // The main camera's infrared colour grading, shown while the infrared view is on.
    engine::Ref<engine::GameObject> infraredEffect;
    // Seconds between the last kill and the completion.
    float completionDelay = 2.0f;

    LevelManager();

    // Creates the rig of weapon `weaponId` of the current weapon set at that entry's spawn pose.
    engine::GameObject* GetWeapon(int weaponId);
    // Completes the level (called by name after the delay).
    void LevelCompleteFunc();
    // Shows the species icon of Deer and Lion missions.
    void Set_Target_Animal_Icon();
    // The infrared button.
    void InfraredFunc();
    // Switch the running mission's infrared display objects on / off.
    void InfraredActiveFunc();
    void InfraredDeActiveFunc();
    // The running mission's row, or nullptr outside 1 to 20.
    const Mission* CurrentMission() const;

    void Awake() override;
    void Update() override;
};
