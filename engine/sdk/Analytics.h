#pragma once

#include "engine/core/Subsystem.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One named value sent with an analytics event.
struct AnalyticsParameter {
    std::string name;
    std::variant<long long, double, std::string> value;
};

// One logged event.
struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

// Whether the analytics backend can be used (the answer of the dependency check).
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};

// The local stand-in for the mobile backend's analytics logger: events are kept for the run (tests
// read them) and appended, one JSON line each, to `analytics.log` in the data folder.
class Analytics : public Subsystem {
public:
    Analytics();
    ~Analytics() override;

    void OnFrameBegin() override;

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameter, long long value);
    static void LogEvent(const std::string& name, const std::string& parameter, double value);
    static void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);
    static void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters);

    // Starts the backend's dependency check; `done` runs on the main thread at the next frame.
    static void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
    // What the dependency check answers (Available unless a test or setting says otherwise).
    static void SetDependencyStatus(DependencyStatus status);

    // Every event logged in this run, in order.
    static const std::vector<AnalyticsEvent>& events();
    // How many logged events have this name.
    static int Count(const std::string& name);

private:
    void Record(AnalyticsEvent event);

    std::vector<AnalyticsEvent> events_;
    std::vector<std::function<void(DependencyStatus)>> pendingChecks_;
    DependencyStatus status_ = DependencyStatus::Available;
    std::string logPath_;
};

} // namespace engine
