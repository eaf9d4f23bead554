#pragma once

#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO made where a file is expected. Code that opens it for reading the ordinary way waits for a
// writer, so a writer that writes nothing comes along: such code then reads an empty file and the
// test fails instead of hanging. The writer and its release open the FIFO through a descriptor kept
// from the start, because the code under test may rename it.
class FifoInPlace {
public:
    explicit FifoInPlace(const std::filesystem::path& path) {
        if (::mkfifo(path.c_str(), 0600) == 0) {
            handle_ = ::open(path.c_str(), O_PATH | O_CLOEXEC);
        }
        if (handle_ >= 0) {
            writer_ = std::thread([self = Self()] {
                const int fd = ::open(self.c_str(), O_WRONLY | O_CLOEXEC);
                if (fd >= 0) {
                    ::close(fd);
                }
            });
        }
    }
    FifoInPlace(const FifoInPlace&) = delete;
    FifoInPlace& operator=(const FifoInPlace&) = delete;

    // A reader held open until the writer is done lets it go whether or not anything read.
    ~FifoInPlace() {
        if (writer_.joinable()) {
            const int reader = ::open(Self().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            writer_.join();
            if (reader >= 0) {
                ::close(reader);
            }
        }
        if (handle_ >= 0) {
            ::close(handle_);
        }
    }

    bool made() const { return handle_ >= 0; }

    static bool IsFifo(const std::filesystem::path& path) {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
    }

private:
    std::filesystem::path Self() const { return "/proc/self/fd/" + std::to_string(handle_); }

    int handle_ = -1;
    std::thread writer_;
};
