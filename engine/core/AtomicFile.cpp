#include "engine/core/AtomicFile.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    int Get() const { return fd_; }

    // Closes now, because a close can report a write that failed late.
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

void SetError(std::string* error, std::string_view what, const std::filesystem::path& path, int code) {
    if (error != nullptr) {
        *error = std::string(what) + " " + path.string() + ": " + std::strerror(code);
    }
}

// Makes the rename itself durable; without it a power cut can bring back the old directory entry.
void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0) {
        ::fsync(fd.Get());
    }
}

} // namespace

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::string temporaryName = path.string() + ".XXXXXX";
    FileDescriptor fd(::mkostemp(temporaryName.data(), O_CLOEXEC));
    if (fd.Get() < 0) {
        SetError(error, "cannot create a temporary file beside", path, errno);
        return false;
    }
    if (!WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0 || !fd.Close()) {
        int code = errno;
        ::unlink(temporaryName.c_str());
        SetError(error, "cannot write", temporaryName, code);
        return false;
    }
    if (::rename(temporaryName.c_str(), path.c_str()) != 0) {
        int code = errno;
        ::unlink(temporaryName.c_str());
        SetError(error, "cannot replace", path, code);
        return false;
    }
    SyncFolder(folder);
    return true;
}

void MoveAside(const std::filesystem::path& file, std::string_view owner) {
    std::filesystem::path aside = file;
    aside += ".broken";
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        Log::Error(std::string(owner) + ": cannot move " + file.string() + " aside: " + error.message());
    }
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        return std::nullopt;
    }
    std::string contents;
    char buffer[16384];
    for (;;) {
        ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count == 0) {
            return contents;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        contents.append(buffer, static_cast<size_t>(count));
    }
}

} // namespace engine
