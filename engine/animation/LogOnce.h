#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace engine {

// Logs a warning the first time a given key comes up and stays quiet afterwards, so that a bad name
// used every frame (a parameter, a state, a clip) costs one line of log instead of one per frame.
class LogOnce {
public:
    // Logs `message` as a warning unless a warning with this `key` was logged before.
    void Warning(const std::string& key, std::string_view message);
    // Forgets every key (after the data behind them changed).
    void Clear() { seen_.clear(); }

private:
    std::unordered_set<std::string> seen_;
};

} // namespace engine
