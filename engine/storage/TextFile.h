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

    // The largest save or preference file read: anything bigger is damaged input, not progress.
    static constexpr std::size_t kMaxStoredFileBytes = 1u << 20;

    // Reads the regular file at `path` whole. The open never blocks, so a named pipe, a device or
    // a folder in a file's place is refused (Failed) at once; so are files larger than `maxBytes`.
    static ReadResult Read(const std::filesystem::path& path, std::size_t maxBytes = kMaxStoredFileBytes);

    // Writes `text` to a temporary file in the same folder, flushes it and the folder to the disk,
    // and renames it over `path`, so a reader sees either the old content or the new one, never a
    // half-written file, even after a power cut. Logs a warning under `category` and returns false
    // on failure (the old file is left as it was).
    static bool WriteAtomically(const std::filesystem::path& path, const std::string& text,
                                const char* category);

    // Removes the temporary files that writes interrupted by a crash or a kill left in `folder`;
    // returns how many went. Call it before the folder's store is used, never during a write.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder, const char* category);
};

} // namespace engine
