/*
 * Decides which database writes are allowed and which scores are kept. EntryKey reduces a path to
 * its key, CheckWrite tests the owner and the shape of the value with the help of ValidName, and
 * Replaces compares scores. The functions keep no state, but Replaces reads the new score
 * untested, so CheckWrite must have accepted that value first.
 */
#include "engine/sdk/LeaderboardRules.h"

#include "engine/sdk/BackendStore.h"

namespace engine {

std::string LeaderboardRules::EntryKey(std::string_view path) {
    const std::string prefix = std::string(kNode) + "/";
    if (path.substr(0, prefix.size()) != prefix) {
        throw BackendRefused("permission denied: only leaderboard entries may be written");
    }
    std::string key(path.substr(prefix.size()));
    // "leaderboard/" leaves an empty key and "leaderboard/a/b" leaves "a/b"; both are refused.
    if (key.empty() || key.find('/') != std::string::npos) {
        throw BackendRefused("permission denied: not a leaderboard entry");
    }
    return key;
}

// Walks the name one UTF-8 sequence at a time, so the limit counts code points, not bytes. An
// empty name passes.
bool LeaderboardRules::ValidName(std::string_view name) {
    int characters = 0;
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
        if (length == 0 || i + length > name.size()) {
            return false;
        }
        // Keeps only the payload bits of the lead byte. For the bytes C3 A9 the length is 2 and
        // the mask 0x1F, so the lead gives 3 and the loop below makes (3 << 6) | 0x29 = 0xE9.
        unsigned code = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(name[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
            return false;
        }
        i += length;
        if (++characters > kMaxNameLength) {
            return false;
        }
    }
    return true;
}

void LeaderboardRules::CheckWrite(const std::string& uid, const std::string& key,
                                  const nlohmann::json& value) {
    if (key != uid) {
        throw BackendRefused("permission denied: a player writes only their own entry");
    }
    // The presence test must come before value["score"] is read below, because operator[] on a
    // const JSON object requires the key to exist.
    if (!value.is_object() || !value.contains("score")) {
        throw BackendRefused("an entry is {\"username\", \"score\"}");
    }
    for (const auto& [name, field] : value.items()) {
        if (name != "score" && name != "username") {
            throw BackendRefused("an entry holds only \"username\" and \"score\"");
        }
    }
    if (!value["score"].is_number_integer()) {
        throw BackendRefused("\"score\" must be an integer");
    }
    if (value.contains("username") &&
        (!value["username"].is_string() || !ValidName(value["username"].get<std::string>()))) {
        throw BackendRefused("\"username\" must be text of at most 24 characters without control characters");
    }
}

bool LeaderboardRules::Replaces(const nlohmann::json& stored, const nlohmann::json& value) {
    if (!stored.is_object() || !stored.contains("score") || !stored["score"].is_number_integer()) {
        return true;
    }
    // An equal score does not replace the stored one.
    return value["score"].get<long long>() > stored["score"].get<long long>();
}

} // namespace engine
