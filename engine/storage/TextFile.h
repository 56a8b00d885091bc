#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Whole-file text reads and crash-safe writes for the stores.
class TextFile {
public:
    // What a read found.
    enum class Status { Ok, Missing, Failed };

    // The outcome of a read: the text when Ok, a reason when Failed.
    struct ReadResult {
        Status status = Status::Missing;
        std::string text;
        std::string error;
    };

    // Reads the regular file at `path` whole; files larger than `maxBytes` are refused.
    static ReadResult Read(const std::filesystem::path& path, std::size_t maxBytes = 64u << 20);

    // Writes `text` to a temporary file in the same folder and renames it over `path`, so a
    // reader sees either the old content or the new one, never a half-written file. Logs a
    // warning under `category` and returns false on failure (the old file is left as it was).
    static bool WriteAtomically(const std::filesystem::path& path, const std::string& text,
                                const char* category);
};

} // namespace engine
