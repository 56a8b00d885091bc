/*
 * Holds delayed callbacks in a list and, once per frame, moves those that are due out of it and
 * runs them in the order they were scheduled.
 */
#include "engine/sdk/SdkSchedule.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <exception>
#include <utility>

namespace engine {

void SdkSchedule::After(float seconds, std::function<void()> callback) {
    const TimeState& time = Engine::current().time();
    pending_.push_back({time.realtime + static_cast<double>(seconds), time.frameCount, std::move(callback)});
}

void SdkSchedule::RunDue() {
    const TimeState& time = Engine::current().time();
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // A small tolerance, so a delay of n frames of a fixed step is n frames.
        if (it->frame < time.frameCount && it->due <= time.realtime + 1e-6) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Runs from a separate list because a callback may call After, which changes `pending_`.
    for (Pending& p : due) {
        try {
            p.callback();
        } catch (const std::exception& error) {
            Log::Errorf("sdk callback failed: {}", error.what());
        }
    }
}

} // namespace engine
