/*
 * Logs only when inserting the key into the set shows it is new.
 */
#include "engine/animation/LogOnce.h"

#include "engine/core/Log.h"

namespace engine {

void LogOnce::Warning(const std::string& key, std::string_view message) {
    if (seen_.insert(key).second) {
        Log::Write(LogLevel::Warning, "Animation", message);
    }
}

} // namespace engine
