/*
 * Forwards each call to the current engine's RoutineScheduler and holds no state of its own.
 * Delayed and periodic calls are small coroutines that wait, then call the action, and they start
 * through Run like any other routine.
 */
#include "engine/time/RoutineRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

RoutineScheduler& Runner() { return Engine::current().runner(); }

// Parameters are taken by value because the coroutine outlives the caller; a reference could
// dangle by the time the wait ends.
Routine DelayedCall(float delay, std::function<void()> action) {
    co_await Wait(delay);
    action();
}

// Never returns by itself: it ends when killed or cancelled, or when the action throws.
Routine PeriodicCall(float interval, std::function<void()> action) {
    while (true) {
        co_await Wait(interval);
        action();
    }
}

} // namespace

RoutineHandle RoutineRunner::Run(Routine routine, Segment segment, GameObject* cancelWith, std::string tag) {
    return Runner().Start(std::move(routine), segment, nullptr, cancelWith, std::move(tag));
}

RoutineHandle RoutineRunner::CallDelayed(float delay, std::function<void()> action, Segment segment,
                                         GameObject* cancelWith, std::string tag) {
    return Run(DelayedCall(delay, std::move(action)), segment, cancelWith, std::move(tag));
}

RoutineHandle RoutineRunner::CallPeriodically(float interval, std::function<void()> action, Segment segment,
                                              GameObject* cancelWith, std::string tag) {
    // A non-positive wait lasts one frame, so an interval of 0 would run the action every frame.
    // The empty handle returned makes a later Pause or Kill do nothing.
    if (interval <= 0.0f) {
        Log::Error("CallPeriodically needs an interval above 0");
        return {};
    }
    return Run(PeriodicCall(interval, std::move(action)), segment, cancelWith, std::move(tag));
}

void RoutineRunner::Pause(const RoutineHandle& handle) { Runner().Pause(handle, true); }
void RoutineRunner::Resume(const RoutineHandle& handle) { Runner().Pause(handle, false); }
void RoutineRunner::Kill(const RoutineHandle& handle) { Runner().Kill(handle); }
int RoutineRunner::Pause(const std::string& tag) { return Runner().PauseTag(tag, true); }
int RoutineRunner::Resume(const std::string& tag) { return Runner().PauseTag(tag, false); }
int RoutineRunner::Kill(const std::string& tag) { return Runner().KillTag(tag); }
void RoutineRunner::KillAll() { Runner().KillAll(); }
int RoutineRunner::count() { return Runner().count(); }

} // namespace engine
