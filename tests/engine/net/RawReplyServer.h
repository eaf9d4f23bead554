#pragma once

#include <atomic>
#include <utility>
#include <string>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// A TCP server on 127.0.0.1 that answers every connection with bytes written as they stand, not by an
// HTTP library: a head, then a piece repeated for as long as the client reads (nothing repeated: the
// connection closes after the head). Runs on its own thread while it lives.
class RawReplyServer {
public:
    struct Reply {
        std::string head;
        std::string repeated;
    };

    explicit RawReplyServer(Reply reply) : reply_(std::move(reply)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(listener_, 4);
        socklen_t length = sizeof(address);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawReplyServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    RawReplyServer(const RawReplyServer&) = delete;
    RawReplyServer& operator=(const RawReplyServer&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    // Whether the descriptor has something to read within a short wait.
    static bool Readable(int fd) {
        pollfd ready{fd, POLLIN, 0};
        return ::poll(&ready, 1, 20) > 0;
    }
    bool Send(int fd, const std::string& bytes) const {
        return bytes.empty() || ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0;
    }
    void Serve() {
        while (!stop_) {
            if (!Readable(listener_)) {
                continue;
            }
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) {
                continue;
            }
            // The request is read, whatever it is, before the reply starts.
            char request[4096];
            if (Readable(connection)) {
                (void)!::recv(connection, request, sizeof(request), 0);
            }
            if (Send(connection, reply_.head)) {
                while (!stop_ && !reply_.repeated.empty() && Send(connection, reply_.repeated)) {
                }
            }
            ::close(connection);
        }
    }

    const Reply reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
