#include "engine/core/AtomicFile.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
    bool Valid() const { return fd_ >= 0; }

    // Closes now, because a close can report a write that failed late.
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// mkostemp replaces the six X by letters and digits.
constexpr std::string_view kTemporarySuffix = ".XXXXXX";
// MoveAside's name has the shape of a temporary's, but the file is the player's.
constexpr std::string_view kAsideSuffix = ".broken";

bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether name is one that mkostemp could have given a temporary of the file named target.
bool IsTemporaryName(std::string_view name, std::string_view target) {
    if (name.size() != target.size() + kTemporarySuffix.size() || !name.starts_with(target)) {
        return false;
    }
    std::string_view suffix = name.substr(target.size());
    return suffix.front() == '.' && suffix != kAsideSuffix &&
           std::all_of(suffix.begin() + 1, suffix.end(), IsLetterOrDigit);
}

// Whether a rename failed only because its target name holds something it may not replace: a folder
// where a file goes, a file where a folder goes, or a folder that is not empty.
bool NameTaken(const std::error_code& error) {
    return error == std::errc::is_a_directory || error == std::errc::not_a_directory ||
           error == std::errc::directory_not_empty || error == std::errc::file_exists;
}

void SetError(std::string* error, std::string_view what, const std::filesystem::path& path, int code) {
    if (error != nullptr) {
        *error = std::string(what) + " " + path.string() + ": " + std::strerror(code);
    }
}

// A save locks its temporary until the rename, so a temporary that can be locked is a leftover of one
// that never finished. Only regular files are candidates: a temporary is never anything else.
bool RemoveIfStale(const std::filesystem::path& candidate) {
    FileDescriptor fd(::open(candidate.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat opened {};
    if (!fd.Valid() || ::fstat(fd.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    // The name must still lead to the file locked, not to one a save has put there since.
    struct stat named {};
    return ::lstat(candidate.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
           named.st_ino == opened.st_ino && ::unlink(candidate.c_str()) == 0;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.parent_path().empty() ? "." : path.parent_path();
}

} // namespace

void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid()) {
        ::fsync(fd.Get());
    }
}

void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string target = path.filename().string();
    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(FolderOf(path), error), end; !error && entry != end;
         entry.increment(error)) {
        if (IsTemporaryName(entry->path().filename().string(), target) && RemoveIfStale(entry->path())) {
            ++removed;
        }
    }
    if (removed > 0) {
        Log::Info("removed " + std::to_string(removed) + " temporary files that unfinished saves of " +
                  path.string() + " left behind");
    }
}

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
    RemoveStaleTemporaries(path);
    std::string temporaryName = path.string() + std::string(kTemporarySuffix);
    FileDescriptor fd(::mkostemp(temporaryName.data(), O_CLOEXEC));
    if (!fd.Valid()) {
        SetError(error, "cannot create a temporary file beside", path, errno);
        return false;
    }
    // Marks the temporary as in use until the rename. The lock belongs to the open file, which this
    // second descriptor keeps open after the first is closed.
    FileDescriptor inUse(::dup(fd.Get()));
    ::flock(fd.Get(), LOCK_EX | LOCK_NB);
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
    SyncFolder(FolderOf(path));
    return true;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view owner) {
    std::filesystem::path aside = file;
    aside += kAsideSuffix;
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    for (int number = 1; error && NameTaken(error); ++number) {
        aside = file;
        aside += std::string(kAsideSuffix) + "." + std::to_string(number);
        std::error_code ignored;
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ignored))) {
            std::filesystem::rename(file, aside, error);
        }
    }
    if (error) {
        Log::Error(std::string(owner) + ": cannot move " + file.string() + " aside: " + error.message());
        return std::nullopt;
    }
    return aside;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer: for ever, and through every signal.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Valid()) {
        SetError(error, "cannot open", path, errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        SetError(error, "cannot look at", path, errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        if (error != nullptr) {
            *error = path.string() + " is not a regular file";
        }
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
            SetError(error, "cannot read", path, errno);
            return std::nullopt;
        }
        contents.append(buffer, static_cast<size_t>(count));
    }
}

} // namespace engine
