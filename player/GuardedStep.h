#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <exception>
#include <utility>

// The player components run each step of their frame in its own catch-all, so that one missing
// piece ends only that step; what was caught is logged in debug builds only.

// Logs a caught failure of one step of `owner` (a `component` such as "Gun").
inline void LogStepFailure(const char* component, const engine::Component& owner, const char* step,
                           const char* what) {
    if (engine::Log::isDebugBuild()) {
        engine::Log::Warningf("{} on '{}': {} failed: {}", component, owner.name(), step, what);
    }
}

// Runs `body` as one step of `owner`, catching and logging whatever escapes it.
template <class Step>
void GuardedStep(const char* component, const engine::Component& owner, const char* step, Step&& body) {
    try {
        std::forward<Step>(body)();
    } catch (const std::exception& error) {
        LogStepFailure(component, owner, step, error.what());
    } catch (...) {
        LogStepFailure(component, owner, step, "unknown error");
    }
}
