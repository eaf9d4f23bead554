#pragma once

#include "engine/net/IPv4Address.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>

namespace engine {

// An IPv4 UDP socket bound to one peer. One thread sends and receives; any other thread may Close it,
// which wakes a Receive that is waiting.
class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Opens the socket towards the peer; false, with the reason in error, when it cannot.
    bool Connect(IPv4Address address, uint16_t port, std::string& error);
    // How long Receive waits for a datagram.
    bool SetReceiveTimeout(std::chrono::milliseconds timeout, std::string& error);
    bool Send(std::span<const uint8_t> bytes, std::string& error);
    // The size of the datagram received into buffer (cut to its size); nothing, with the reason in
    // error, after a time-out, a socket error or a Close.
    std::optional<size_t> Receive(std::span<uint8_t> buffer, std::string& error);
    // Thread-safe; idempotent.
    void Close();
    bool isOpen() const;

private:
    // Guards fd_ against a Close from another thread.
    mutable std::mutex mutex_;
    int fd_ = -1;
    // Set by Close, so a woken Receive reports the close instead of an empty datagram.
    bool closed_ = false;
    // Receives in progress; the descriptor is released only when none is.
    int receiving_ = 0;
};

} // namespace engine
