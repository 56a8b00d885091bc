/*
 * Resolves a program to a full path, builds its argument array and runs it in a grandchild
 * process. Everything that allocates memory happens before the first fork, because the children
 * may only make async-signal-safe calls. The parent waits for the short-lived first child alone,
 * so a helper that keeps running does not hold up the caller.
 */
#include "engine/platform/SystemOpener.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

extern char** environ;

namespace engine {
namespace {

constexpr const char* kCategory = "Application";

// The program's full path, found on PATH before forking (the child may only make
// async-signal-safe calls, and a PATH search is not one).
std::string FindOnPath(const std::string& program) {
    // A name with a slash is taken as a path and not searched for.
    if (program.find('/') != std::string::npos) {
        return ::access(program.c_str(), X_OK) == 0 ? program : std::string();
    }
    const char* path = std::getenv("PATH");
    // The fallback folders serve only when PATH is unset; a PATH that is set but empty finds
    // nothing.
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        std::size_t colon = folders.find(':');
        std::string_view folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        // An empty entry, as in "/bin::/usr/bin", is skipped and not read as the current folder.
        if (folder.empty()) {
            continue;
        }
        std::string candidate = std::string(folder) + "/" + program;
        struct stat info {};
        // The file type is checked too, since a folder also passes X_OK when it can be entered.
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

} // namespace

bool SystemOpener::Launch(const std::string& program, const std::vector<std::string>& arguments) {
    std::string executable = FindOnPath(program);
    if (executable.empty()) {
        Log::Write(LogLevel::Warning, kCategory, fmt::format("cannot open: {} was not found", program));
        return false;
    }
    std::vector<std::string> storage;
    storage.reserve(arguments.size() + 1);
    storage.push_back(program);
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into storage, which must not change or go away before execve.
    for (std::string& argument : storage) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    // Fork twice so the helper is adopted by init and never lingers as our zombie.
    pid_t child = ::fork();
    if (child < 0) {
        // Saved first, because close may overwrite errno.
        int error = errno;
        if (devNull >= 0) {
            ::close(devNull);
        }
        Log::Write(LogLevel::Warning, kCategory,
                   fmt::format("cannot start {}: {}", program, std::generic_category().message(error)));
        return false;
    }
    if (child == 0) {
        ::setsid();
        // The first child exits at once, with 0 when this fork worked and 1 when it failed; that
        // code is what the parent reads below.
        pid_t grandchild = ::fork();
        if (grandchild != 0) {
            ::_exit(grandchild < 0 ? 1 : 0);
        }
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
        }
        ::execve(executable.c_str(), argv.data(), environ);
        ::_exit(127);
    }
    if (devNull >= 0) {
        ::close(devNull);
    }
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the child has been collected.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Write(LogLevel::Warning, kCategory, fmt::format("cannot start {}: fork failed", program));
        return false;
    }
    return true;
}

} // namespace engine
