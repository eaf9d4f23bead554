/*
 * Wraps a UDP socket tied to one peer, which another thread may close while a receive blocks. The
 * mutex guards the descriptor, the closed flag and the count of receives under way, but is not
 * held during the blocking call itself. Connect comes first and succeeds at most once; after Close
 * the object cannot be opened again.
 */
#include "engine/net/UdpSocket.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine {

namespace {

std::string SystemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

UdpSocket::~UdpSocket() {
    Close();
}

bool UdpSocket::Connect(IPv4Address address, uint16_t port, std::string& error) {
    std::lock_guard lock(mutex_);
    if (fd_ >= 0 || closed_) {
        error = "socket already used";
        return false;
    }
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (fd < 0) {
        error = SystemError("socket");
        return false;
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr.s_addr = htonl(address.bits);
    // Connecting a UDP socket sends nothing: it fixes the peer, so sends need no address and
    // datagrams from elsewhere are not delivered.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        // The text is built before the descriptor is closed, since closing may change errno.
        error = SystemError("connect");
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

bool UdpSocket::SetReceiveTimeout(std::chrono::milliseconds timeout, std::string& error) {
    std::lock_guard lock(mutex_);
    timeval value{};
    value.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    // 1500 ms becomes 1 s and 500000 µs. A time-out of 0 makes receives wait without limit.
    value.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    if (fd_ < 0 || ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &value, sizeof value) != 0) {
        error = fd_ < 0 ? "socket not open" : SystemError("setsockopt");
        return false;
    }
    return true;
}

bool UdpSocket::Send(std::span<const uint8_t> bytes, std::string& error) {
    std::lock_guard lock(mutex_);
    if (fd_ < 0) {
        error = "socket not open";
        return false;
    }
    ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent != static_cast<ssize_t>(bytes.size())) {
        error = sent < 0 ? SystemError("send") : "send: datagram cut short";
        return false;
    }
    return true;
}

std::optional<size_t> UdpSocket::Receive(std::span<uint8_t> buffer, std::string& error) {
    int fd = -1;
    {
        std::lock_guard lock(mutex_);
        if (fd_ < 0) {
            error = "socket not open";
            return std::nullopt;
        }
        fd = fd_;
        // Counted under the same lock that reads the descriptor, so Close cannot release it in
        // between and let its number be reused by another file.
        ++receiving_;
    }
    // MSG_TRUNC returns the datagram's full length even when the buffer is shorter.
    ssize_t received = ::recv(fd, buffer.data(), buffer.size(), MSG_TRUNC);
    // Saved at once, as locking the mutex may change errno.
    int receiveErrno = errno;
    std::lock_guard lock(mutex_);
    --receiving_;
    if (closed_) {
        // Close left the descriptor open for this call; the last receive to return releases it.
        if (receiving_ == 0 && fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
        error = "socket closed while receiving";
        return std::nullopt;
    }
    if (received < 0) {
        errno = receiveErrno;
        bool timedOut = receiveErrno == EAGAIN || receiveErrno == EWOULDBLOCK;
        error = timedOut ? "receive timed out" : SystemError("recv");
        return std::nullopt;
    }
    // A datagram of 100 bytes read into a buffer of 48 gives 48, the bytes actually stored.
    return std::min(static_cast<size_t>(received), buffer.size());
}

void UdpSocket::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    if (fd_ < 0) {
        return;
    }
    // Shutting down wakes a receive blocked in another thread; that one releases the descriptor.
    ::shutdown(fd_, SHUT_RDWR);
    if (receiving_ == 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool UdpSocket::isOpen() const {
    std::lock_guard lock(mutex_);
    return fd_ >= 0;
}

} // namespace engine
