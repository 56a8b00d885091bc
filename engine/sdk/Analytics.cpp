/*
 * The static calls find the current engine's instance and pass each event to Record, which writes
 * it to the log file and then keeps it in memory for events and Count. Dependency checks take
 * another path: they are queued and answered in OnFrameBegin with the status set at that moment.
 */
#include "engine/sdk/Analytics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace engine {
namespace {
Analytics& Service() {
    return Engine::current().Get<Analytics>();
}
} // namespace

Analytics::Analytics() {
    try {
        logPath_ = (DataFolder::Path() / "analytics.log").string();
    } catch (const std::exception& e) {
        // logPath_ stays empty here, and Record takes that as the sign to skip the file.
        Log::Warningf("analytics: no data folder ({}); events are kept in memory only", e.what());
    }
}

Analytics::~Analytics() = default;

void Analytics::OnFrameBegin() {
    // The list is moved out before the calls, so a handler that asks for another check is answered
    // next frame and does not disturb this loop.
    auto checks = std::move(pendingChecks_);
    pendingChecks_.clear();
    for (auto& done : checks) {
        try {
            // The status is read at delivery, so a SetDependencyStatus made after the request
            // still counts.
            done(status_);
        } catch (const std::exception& e) {
            Log::Errorf("analytics dependency check handler failed: {}", e.what());
        }
    }
}

// An event "win" with parameter "level" = 3 becomes {"event":"win","parameters":{"level":3}};
// without parameters that key is left out. If a parameter name repeats, the line holds the last
// value while the event in memory keeps both.
void Analytics::Record(AnalyticsEvent event) {
    if (!logPath_.empty()) {
        nlohmann::json line{{"event", event.name}};
        for (const auto& p : event.parameters) {
            std::visit([&](const auto& v) { line["parameters"][p.name] = v; }, p.value);
        }
        // Opened in append mode for each event and closed at the end of the block, so lines from
        // earlier runs remain. If the file cannot be opened, the event is still kept in memory.
        std::ofstream out(logPath_, std::ios::app);
        if (out) {
            out << line.dump() << '\n';
        }
    }
    events_.push_back(std::move(event));
}

void Analytics::LogEvent(const std::string& name) {
    Service().Record({name, {}});
}

void Analytics::LogEvent(const std::string& name, const std::string& parameter, long long value) {
    Service().Record({name, {{parameter, value}}});
}

void Analytics::LogEvent(const std::string& name, const std::string& parameter, double value) {
    Service().Record({name, {{parameter, value}}});
}

void Analytics::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    Service().Record({name, {{parameter, value}}});
}

void Analytics::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    Service().Record({name, std::move(parameters)});
}

void Analytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // Empty callbacks are dropped here because OnFrameBegin calls each entry without checking it.
    if (done) {
        Service().pendingChecks_.push_back(std::move(done));
    }
}

void Analytics::SetDependencyStatus(DependencyStatus status) {
    Service().status_ = status;
}

// Refers to the live list: later events appear in it, and logging may invalidate iterators into
// it.
const std::vector<AnalyticsEvent>& Analytics::events() {
    return Service().events_;
}

int Analytics::Count(const std::string& name) {
    const auto& all = Service().events_;
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [&](const AnalyticsEvent& e) { return e.name == name; }));
}

} // namespace engine
