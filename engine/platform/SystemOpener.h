#pragma once

#include <string>
#include <vector>

namespace engine {

// Starts a desktop helper program (the system's URL opener) detached from the game.
class SystemOpener {
public:
    // Runs `program` (looked up on PATH) with `arguments` as separate argv entries, never through
    // a shell, without waiting for it; its output goes to /dev/null. False, with a warning, when
    // it could not be started.
    static bool Launch(const std::string& program, const std::vector<std::string>& arguments);
};

} // namespace engine
