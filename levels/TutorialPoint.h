#pragma once

#include "engine/core/EventList.h"

#include <string>

namespace KorvelScripts {

// One hint point of a tutorial: shown after its delay for its life time, then hidden; it may then
// wait for the player's input instead of moving on. What it shows lives in its event lists.
struct TutorialPoint {
    // For the designer.
    std::string Name;
    // Seconds before the point shows.
    float Delay = 0.0f;
    // Seconds the point stays.
    float LifeTime = 0.0f;
    // After its life time the point waits for input instead of moving on.
    bool WaitForInput = false;
    engine::EventList<> StartCallEvents;
    engine::EventList<> EndCallEvents;
    engine::EventList<> OnReceiveInputEvents;
};

} // namespace KorvelScripts
