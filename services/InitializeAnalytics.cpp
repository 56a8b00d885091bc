/*
 * Runs the backend's dependency check at start-up; its callback either logs the failed status by
 * name or keeps the backend's default app.
 */
#include "services/InitializeAnalytics.h"

#include "engine/core/Log.h"
#include "engine/sdk/BackendDatabase.h"

std::string InitializeAnalytics::DependencyError(engine::DependencyStatus status) {
    static constexpr const char* kNames[] = {"Available", "UnavailableDisabled", "UnavailableInvalid",
                                             "UnavailableMissing", "UnavailableOther"};
    return std::string("Could not resolve all backend dependencies: ") + kNames[static_cast<int>(status)];
}

void InitializeAnalytics::Start() {
    // The callback tests this reference before it writes to the component, so a result that
    // arrives after the component is gone is dropped.
    engine::Ref<InitializeAnalytics> self(this);
    engine::Analytics::CheckAndFixDependencies([self](engine::DependencyStatus status) {
        if (status != engine::DependencyStatus::Available) {
            engine::Log::Error(DependencyError(status));
        } else if (self) {
            self->app = engine::BackendApp::DefaultInstance();
        }
    });
}
