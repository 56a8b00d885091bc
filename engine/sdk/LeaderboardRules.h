#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

// The write rules of the database, the same in both back ends: only "leaderboard/<uid>" may be
// written, only by that user, as {"username": text of at most 24 characters without control
// characters (optional), "score": integer}; a score is kept only when it is higher.
class LeaderboardRules {
public:
    static constexpr const char* kNode = "leaderboard";
    static constexpr int kMaxNameLength = 24;

    // Splits "leaderboard/<key>" into its key; throws BackendRefused for any other path.
    static std::string EntryKey(std::string_view path);
    // Throws BackendRefused unless `uid` may write `value` under `key`.
    static void CheckWrite(const std::string& uid, const std::string& key, const nlohmann::json& value);
    // Whether `name` is a valid stored name (UTF-8, at most 24 characters, no control characters).
    static bool ValidName(std::string_view name);
    // Whether `value` replaces `stored` (nothing stored yet, or a higher score).
    static bool Replaces(const nlohmann::json& stored, const nlohmann::json& value);
};

} // namespace engine
