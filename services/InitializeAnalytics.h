#pragma once

#include "engine/core/Behaviour.h"
#include "engine/sdk/Analytics.h"

#include <string>

namespace engine {
class BackendApp;
}

// The bare start-up check of the backend's dependencies, for scenes without the analytics wrapper.
class InitializeAnalytics : public engine::Behaviour {
public:
    // The backend's default app, kept after a successful check.
    engine::BackendApp* app = nullptr;

    void Start() override;

    // The error line of a failed dependency check.
    static std::string DependencyError(engine::DependencyStatus status);
};
