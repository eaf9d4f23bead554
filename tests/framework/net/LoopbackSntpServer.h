/*
 * Runs a small UDP server on a thread of its own for tests of a time client. The thread polls the
 * socket, stores and counts each datagram, then answers according to the reply mode, which a test
 * may switch at any time because it is atomic. The constructor binds and starts the thread; the
 * destructor stops it.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// A UDP time server on 127.0.0.1 and a free port that answers each request as told.
class LoopbackSntpServer {
public:
    enum class Reply {
        // Transmit time 0xE5F0BF00 seconds and 0x40000000 fraction: 2022-04-01 00:00:00.250 UTC.
        Vector,
        // 20 bytes, too short to hold a transmit time.
        Short,
        // 48 bytes, every one zero.
        Zero,
        // Nothing at all.
        Silent,
    };

    LoopbackSntpServer() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // The port was left at zero, so the system picked a free one at bind; getsockname reads
        // back which.
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the socket is bound and the members Serve uses are initialised.
        thread_ = std::thread([this] { Serve(); });
    }
    // The thread is joined before the socket is closed, so Serve cannot touch a closed descriptor.
    // It notices the flag within about one poll timeout of 10 ms.
    ~LoopbackSntpServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }

    uint16_t port() const { return port_; }
    std::atomic<Reply> reply{Reply::Vector};
    std::atomic<int> requests{0};
    // Returns a copy made under the lock, since the server thread may overwrite the bytes at any
    // moment.
    std::vector<uint8_t> lastRequest() {
        std::lock_guard lock(mutex_);
        return lastRequest_;
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd waiting{fd_, POLLIN, 0};
            // Zero means the timeout passed and a negative value an error; both lead back to the
            // stop flag.
            if (::poll(&waiting, 1, 10) <= 0) {
                continue;
            }
            std::array<uint8_t, 512> buffer{};
            sockaddr_in from{};
            socklen_t length = sizeof from;
            ssize_t received =
                ::recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (received < 0) {
                continue;
            }
            {
                std::lock_guard lock(mutex_);
                lastRequest_.assign(buffer.begin(), buffer.begin() + received);
            }
            // Raised after the bytes are stored, so a test that sees the new count can already
            // read that request. Requests left unanswered count too.
            ++requests;
            std::array<uint8_t, 48> answer{};
            answer[0] = 0x1C;
            size_t size = answer.size();
            switch (reply.load()) {
            case Reply::Vector:
                // Big-endian seconds in bytes 40 to 43, then the fraction from byte 44: 0x40000000
                // / 2^32 = 0.25 seconds.
                answer[40] = 0xE5, answer[41] = 0xF0, answer[42] = 0xBF, answer[43] = 0x00;
                answer[44] = 0x40;
                break;
            case Reply::Short:
                size = 20;
                break;
            case Reply::Zero:
                answer[0] = 0;
                break;
            case Reply::Silent:
                // Continues the outer loop, which skips the send below.
                continue;
            }
            ::sendto(fd_, answer.data(), size, 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    int fd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<uint8_t> lastRequest_;
    std::thread thread_;
};
