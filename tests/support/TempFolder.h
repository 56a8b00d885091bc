#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace hunt::test {

// A fresh empty folder under the system's temporary folder, removed with everything in it
// when the helper goes away.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder.
    const std::filesystem::path& path() const { return path_; }
    // The folder as text (for EngineConfig::dataFolder).
    std::string string() const { return path_.string(); }
    // Every file under the folder, as paths relative to it, sorted.
    std::vector<std::filesystem::path> Files() const;

private:
    std::filesystem::path path_;
};

} // namespace hunt::test
