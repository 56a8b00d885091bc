#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"

#include <string>
#include <vector>

namespace KorvelScripts {

// One step of a timed sequence: after `Delay` its start events run, `LifeTime` later its end events.
struct StackedEvent {
    std::string Name;
    float Delay = 0.0f;
    float LifeTime = 0.0f;
    engine::EventList<> StartCallEvents;
    engine::EventList<> EndCallEvents;
};

// Plays a timed sequence of event lists from its first frame, one entry after the other.
class EventStack : public engine::Behaviour {
public:
    // Log each entry as it starts.
    bool isDebuggable = false;
    std::vector<StackedEvent> stackedEvents;
    int stackedEventsCount = 0;
    // The entry playing.
    int stackedEventIndex = 0;

    void Start() override;

private:
    engine::Routine Play();
};

} // namespace KorvelScripts
