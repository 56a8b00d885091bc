/*
 * Filters log lines by level and passes them to stderr and to the registered sinks. The settings
 * and the sink list live in one process-wide state, and Write takes a snapshot of what it needs
 * under the mutex before it outputs anything. LogCapture is an ordinary sink that stores entries
 * for its lifetime.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool stderrEnabled = true;
#ifdef NDEBUG
    bool debugBuild = false;
    LogLevel minimum = LogLevel::Info;
#else
    bool debugBuild = true;
    LogLevel minimum = LogLevel::Debug;
#endif
};

LogState& State() {
    // Built on first use, so code that logs during static initialization finds it ready.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

void Log::Write(LogLevel level, std::string_view category, std::string_view message) {
    LogState& s = State();
    // Sinks are copied and called after the lock is released; the mutex is not recursive, so a
    // sink that logs or adds a sink would otherwise deadlock.
    std::vector<Sink> sinks;
    bool toStderr = false;
    {
        std::lock_guard lock(s.mutex);
        // Relies on the enum order, Debug lowest and Error highest.
        if (level < s.minimum) {
            return;
        }
        toStderr = s.stderrEnabled;
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) {
            sinks.push_back(sink);
        }
    }
    LogEntry entry{level, std::string(category), std::string(message)};
    if (toStderr) {
        if (entry.category.empty()) {
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
        } else {
            std::fprintf(stderr, "[%s] %s: %s\n", LevelName(level), entry.category.c_str(),
                         entry.message.c_str());
        }
    }
    for (auto& sink : sinks) {
        sink(entry);
    }
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

LogLevel Log::minimumLevel() {
    std::lock_guard lock(State().mutex);
    return State().minimum;
}

bool Log::isDebugBuild() {
    return State().debugBuild;
}
void Log::SetDebugBuild(bool on) {
    State().debugBuild = on;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer sink.
    int id = State().nextId++;
    State().sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStderrEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().stderrEnabled = on;
}

LogCapture::LogCapture() {
    // The sink holds this, which is why the class is not copyable and the destructor must remove
    // it.
    sinkId_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (const auto& e : entries_) {
        // Higher levels count too: asking for Warning includes errors. Empty text matches every
        // message, and the category is not searched.
        if (e.level >= level && (text.empty() || e.message.find(text) != std::string::npos)) {
            ++n;
        }
    }
    return n;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(LogLevel::Debug, text) > 0;
}

} // namespace engine
