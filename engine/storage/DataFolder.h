#pragma once

#include <filesystem>

namespace engine {

struct EngineConfig;

// Where saves and preferences live.
class DataFolder {
public:
    // The folder for `config`: its dataFolder when set, else $HUNT_DATA_DIR, else
    // $XDG_DATA_HOME/<gameName>, else ~/.local/share/<gameName>. The folder is created when
    // missing (a failure is logged; the path is returned anyway and later writes report it).
    static std::filesystem::path Resolve(const EngineConfig& config);

    // The folder of the current engine.
    static std::filesystem::path Path();
};

} // namespace engine
