#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// One line of the log, as a sink receives it.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string category; // who wrote it: a component or service name, may be empty
    std::string message;
};

// The engine's logger. Lines go to every sink (stderr by default); tests
// install a capture to read what was logged.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    // Writes one line at the given level.
    static void Write(LogLevel level, std::string_view category, std::string_view message);

    static void Debug(std::string_view message) { Write(LogLevel::Debug, {}, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, {}, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, {}, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, {}, message); }

    template <class... A>
    static void Debugf(fmt::format_string<A...> f, A&&... a) {
        Debug(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) {
        Warning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) {
        Error(fmt::format(f, std::forward<A>(a)...));
    }

    // Lines below this level are dropped (Debug passes only in debug builds by default).
    static void SetMinimumLevel(LogLevel level);
    static LogLevel minimumLevel();

    // True in debug builds; the game's "debug build only" logging tests it.
    static bool isDebugBuild();
    static void SetDebugBuild(bool on);

    // Sinks: the stderr sink is on unless turned off (tests keep stderr quiet).
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetStderrEnabled(bool on);
};

// Collects every line logged while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    // Number of lines at `level` or above whose message contains `text`.
    int Count(LogLevel level, std::string_view text = {}) const;
    bool Contains(std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int sinkId_ = -1;
};

} // namespace engine
