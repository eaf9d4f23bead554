/*
 * The constructor binds to port 0, which lets the system choose, and then asks the socket for its
 * address, since the number is known only after the bind. The object owns the descriptor and
 * closes it when destroyed, so copying is deleted.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

// A UDP socket bound to 127.0.0.1 on a port the system picks, for tests that play a peer.
class LoopbackUdpPort {
public:
    LoopbackUdpPort() {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        // The address holds the port in network byte order; port() hands it out in host order.
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackUdpPort() { ::close(fd_); }
    LoopbackUdpPort(const LoopbackUdpPort&) = delete;
    LoopbackUdpPort& operator=(const LoopbackUdpPort&) = delete;

    int fd() const { return fd_; }
    uint16_t port() const { return port_; }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};
