/*
 * Start counts the entries and launches one coroutine that walks them in order. Entries never
 * overlap, because the delay of one begins only after the end events of the one before.
 */
#include "framework/EventStack.h"

#include "engine/core/Log.h"
#include "engine/time/RoutineRunner.h"

namespace KorvelScripts {

void EventStack::Start() {
    stackedEventsCount = static_cast<int>(stackedEvents.size());
    if (stackedEventsCount == 0) {
        return;
    }
    // The waits are not tied to the object: the sequence plays on once started.
    engine::RoutineRunner::Run(Play());
}

engine::Routine EventStack::Play() {
    for (stackedEventIndex = 0; stackedEventIndex < stackedEventsCount; ++stackedEventIndex) {
        StackedEvent& entry = stackedEvents.at(static_cast<std::size_t>(stackedEventIndex));
        // Two entries with Delay 1 and LifeTime 2 start at about 1 and 4 seconds and end at about
        // 3 and 6.
        co_await engine::Wait(entry.Delay);
        if (isDebuggable) {
            engine::Log::Infof("InitiateEvent() {}", stackedEventIndex);
        }
        entry.StartCallEvents.Invoke();
        co_await engine::Wait(entry.LifeTime);
        entry.EndCallEvents.Invoke();
    }
}

} // namespace KorvelScripts
