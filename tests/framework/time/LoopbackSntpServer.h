/*
 * Answers time requests from a worker thread while the test thread chooses the kind of answer and
 * reads back what arrived. The thread polls the socket, stores the request, raises the counter and
 * then replies, so a client that has its answer can already read both. The mode, the counter and
 * the stop flag are atomic, while the mutex guards the two byte buffers both threads use.
 */
#pragma once

#include "tests/support/LoopbackUdpPort.h"

#include <poll.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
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
        // The bytes given to SetCustomReply.
        Custom,
    };

    LoopbackSntpServer() : thread_([this] { Serve(); }) {}
    ~LoopbackSntpServer() {
        // The flag must be set before the join, or Serve would never leave its loop.
        stop_ = true;
        thread_.join();
    }

    uint16_t port() const { return socket_.port(); }
    std::atomic<Reply> reply{Reply::Vector};
    std::atomic<int> requests{0};
    std::vector<uint8_t> lastRequest() {
        std::lock_guard lock(mutex_);
        return lastRequest_;
    }
    // Answers every later request with these bytes, whatever they are.
    void SetCustomReply(std::string_view bytes) {
        // The bytes are stored before the mode changes, so a worker that sees Custom finds them in
        // place.
        std::lock_guard lock(mutex_);
        customReply_.assign(bytes);
        reply = Reply::Custom;
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd waiting{socket_.fd(), POLLIN, 0};
            // Waits at most 10 ms, so an idle server still sees the stop flag soon.
            if (::poll(&waiting, 1, 10) <= 0) {
                continue;
            }
            std::array<uint8_t, 512> buffer{};
            sockaddr_in from{};
            socklen_t length = sizeof from;
            ssize_t received = ::recvfrom(socket_.fd(), buffer.data(), buffer.size(), 0,
                                          reinterpret_cast<sockaddr*>(&from), &length);
            if (received < 0) {
                continue;
            }
            {
                std::lock_guard lock(mutex_);
                // Stored before the counter goes up, so a test that waits for the count finds the
                // matching bytes.
                lastRequest_.assign(buffer.begin(), buffer.begin() + received);
            }
            ++requests;
            std::array<uint8_t, 48> answer{};
            // Binary 00 011 100: no leap warning, version 3, mode 4, which is a server's reply.
            answer[0] = 0x1C;
            size_t size = answer.size();
            switch (reply.load()) {
            case Reply::Vector:
                // Network byte order: the seconds fill bytes 40 to 43 and the fraction starts at
                // 44. 0x40000000 / 2^32 is 0.25 s.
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
                // Goes on with the outer while loop, past the sendto below.
                continue;
            case Reply::Custom: {
                std::lock_guard lock(mutex_);
                ::sendto(socket_.fd(), customReply_.data(), customReply_.size(), 0,
                         reinterpret_cast<sockaddr*>(&from), length);
                continue;
            }
            }
            ::sendto(socket_.fd(), answer.data(), size, 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    LoopbackUdpPort socket_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<uint8_t> lastRequest_;
    std::string customReply_;
    // Declared last so that the socket, flag and buffers exist before Serve starts to use them.
    std::thread thread_;
};
