/*
 * Picks the folder that holds the game's stored files and makes sure it exists. Path passes the
 * current engine's config to Resolve, which takes the first candidate Choose finds and then
 * creates it. The helpers keep no state, so the environment is read again on each call and a later
 * change to it can move the answer.
 */
#include "engine/storage/DataFolder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty variables both come back as an empty string, so callers test only for empty.
    return value ? std::string(value) : std::string();
}

std::filesystem::path HomeFolder() {
    std::string home = Environment("HOME");
    if (!home.empty()) {
        return home;
    }
    // No HOME (a service account, a stripped environment): ask the password database.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384u);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry also returns 0, with found left null. pw_dir points into buffer, so
    // it must be copied into the returned path before buffer goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
        return found->pw_dir;
    }
    std::error_code ignored;
    return std::filesystem::temp_directory_path(ignored);
}

std::filesystem::path Choose(const EngineConfig& config) {
    if (!config.dataFolder.empty()) {
        return config.dataFolder;
    }
    std::string fromEnvironment = Environment("HUNT_DATA_DIR");
    if (!fromEnvironment.empty()) {
        return fromEnvironment;
    }
    std::string game = config.gameName.empty() ? std::string("hunt") : config.gameName;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    std::filesystem::path xdg = Environment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute()) {
        return xdg / game;
    }
    return HomeFolder() / ".local" / "share" / game;
}

} // namespace

std::filesystem::path DataFolder::Resolve(const EngineConfig& config) {
    std::filesystem::path folder = Choose(config);
    std::error_code error;
    // A folder that already exists sets no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Write(LogLevel::Warning, "DataFolder",
                   fmt::format("could not create data folder {}: {}", folder.string(), error.message()));
    }
    return folder;
}

std::filesystem::path DataFolder::Path() {
    return Resolve(Engine::current().config());
}

} // namespace engine
