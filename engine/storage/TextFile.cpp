#include "engine/storage/TextFile.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

// Start of every temporary file's name; nothing the stores keep starts with it.
constexpr std::string_view kTemporaryPrefix = ".tmp-";

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// Closes a descriptor when the scope ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (a failed close can mean lost data).
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

TextFile::ReadResult TextFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    ReadResult result;
    // Without O_NONBLOCK an open of a named pipe waits for a writer that never comes.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        int error = errno;
        result.status = error == ENOENT ? Status::Missing : Status::Failed;
        result.error = ErrnoText(error);
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.status = Status::Failed;
        result.error = ErrnoText(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = Status::Failed;
        result.error = "not a regular file";
        return result;
    }
    if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > maxBytes) {
        result.status = Status::Failed;
        result.error = "file too large";
        return result;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.status = Status::Failed;
            result.error = ErrnoText(errno);
            return result;
        }
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > maxBytes) {
            result.status = Status::Failed;
            result.error = "file too large";
            return result;
        }
    }
    result.status = Status::Ok;
    result.text = std::move(text);
    return result;
}

bool TextFile::WriteAtomically(const std::filesystem::path& path, const std::string& text,
                               const char* category) {
    auto fail = [&](const std::string& why) {
        Log::Write(LogLevel::Warning, category, fmt::format("could not write {}: {}", path.string(), why));
        return false;
    };
    // The temporary name starts with a dot so it can never be taken for a stored file, and is
    // short so that a long target name does not make it too long.
    std::string pattern = (path.parent_path() / (std::string(kTemporaryPrefix) + "XXXXXX")).string();
    int raw = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (raw < 0) {
        return fail(ErrnoText(errno));
    }
    FileDescriptor fd(raw);
    // The data reaches the disk before the rename publishes it: otherwise a power cut can leave
    // the new name pointing at an empty or partly written file.
    if (!WriteAll(fd.get(), text) || ::fsync(fd.get()) != 0) {
        int error = errno;
        ::unlink(pattern.c_str());
        return fail(ErrnoText(error));
    }
    if (!fd.Close()) {
        int error = errno;
        ::unlink(pattern.c_str());
        return fail(ErrnoText(error));
    }
    if (::rename(pattern.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(pattern.c_str());
        return fail(ErrnoText(error));
    }
    // The rename itself lives in the folder: flush it too, so the new file survives a power cut.
    std::filesystem::path folder =
        path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
        Log::Write(LogLevel::Warning, category,
                   fmt::format("{} was written but its folder could not be flushed: {}", path.string(),
                               ErrnoText(errno)));
    }
    return true;
}

int TextFile::RemoveStaleTemporaries(const std::filesystem::path& folder, const char* category) {
    int removed = 0;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        if (name.rfind(kTemporaryPrefix, 0) != 0 || !it->is_regular_file(typeError)) {
            continue;
        }
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) {
            ++removed;
        } else if (removeError) {
            Log::Write(LogLevel::Warning, category,
                       fmt::format("could not remove {}: {}", it->path().string(), removeError.message()));
        }
    }
    if (removed > 0) {
        Log::Write(LogLevel::Info, category,
                   fmt::format("removed {} unfinished write(s) left in {}", removed, folder.string()));
    }
    return removed;
}

} // namespace engine
