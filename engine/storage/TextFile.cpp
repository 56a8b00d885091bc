#include "engine/storage/TextFile.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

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
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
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
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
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
    std::string pattern = (path.parent_path() / ".tmp-XXXXXX").string();
    int raw = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (raw < 0) {
        return fail(ErrnoText(errno));
    }
    FileDescriptor fd(raw);
    // No fsync: the rename alone keeps a crash of the game from leaving a half-written file,
    // and a reader treats a damaged file as missing, so one sync per stored value is not worth
    // its cost on phone storage.
    if (!WriteAll(fd.get(), text)) {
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
    return true;
}

} // namespace engine
