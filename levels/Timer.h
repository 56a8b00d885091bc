#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace KorvelScripts {

// The countdown of a timed level: shows the time left as minutes and seconds and fails the level
// with "OutOfTime" when it runs out.
class Timer : public engine::Behaviour {
public:
    // Seconds left; set by the level builder to the level's time.
    static float timeLeft;

    // Seconds part of the time left, with its fraction.
    float sec = 0.0f;
    // Whole minutes of the time left.
    float min = 0.0f;
    // The countdown label.
    engine::Ref<engine::Text> txt;
    // Holds the countdown (the HUD's offline prompt).
    bool isStopped = false;

    // Takes the countdown label from the orchestrator.
    void FncStart();
    // The time as "mm:ss", seconds rounded half away from zero, a rounded 60 carried into the minutes.
    static std::string FormatTime(float minutes, float seconds);

    void Update() override;
};

} // namespace KorvelScripts
