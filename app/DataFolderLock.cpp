/*
 * Holds an exclusive flock on a file in the data folder through an open descriptor, which the
 * destructor closes to release it.
 */
#include "app/DataFolderLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

DataFolderLock::Result DataFolderLock::Lock(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && (errno == EROFS || errno == EACCES)) {
        // A lock file kept from an earlier run locks as well read-only.
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return Result::Failed;
    }
    // LOCK_NB makes a held lock fail at once instead of waiting for the other copy to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may change errno.
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) {
            return Result::InUse;
        }
        error = "cannot lock " + file.string() + ": " + std::strerror(code);
        return Result::Failed;
    }
    // The earlier descriptor is closed only after the new lock is held, so a failed call keeps the
    // old lock.
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = fd;
    return Result::Locked;
}
