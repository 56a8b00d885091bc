#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
}

class GameManagerScript;
class LevelManager;

namespace classic {

// The classic mission's countdown: runs once the hunt has started in missions with a time limit; its
// end is a game over.
class Timer : public engine::Behaviour {
public:
    // Seconds left; set by the mission controller.
    inline static float timeLeft = 0.0f;
    // The time ran out.
    inline static bool timeOver = false;
    float sec = 0.0f;
    float min = 0.0f;
    engine::Ref<engine::Text> txt;
    engine::Ref<GameManagerScript> gameManager;
    engine::Ref<LevelManager> levelManager;

    // "{0:00}:{1:00}" with whole minutes and seconds.
    static std::string Label(float minutes, float seconds);

    void Start() override;
    void Update() override;
};

} // namespace classic
