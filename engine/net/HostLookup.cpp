#include "engine/net/HostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace engine {

std::vector<IPv4Address> HostLookup::ResolveIPv4(std::string_view host, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    std::string name(host);
    int status = ::getaddrinfo(name.c_str(), nullptr, &hints, &found);
    if (status != 0) {
        error = "name lookup of " + name + " failed: " + ::gai_strerror(status);
        return {};
    }
    std::vector<IPv4Address> addresses;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET) {
            const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
            addresses.push_back({ntohl(address->sin_addr.s_addr)});
        }
    }
    ::freeaddrinfo(found);
    if (addresses.empty()) {
        error = "name lookup of " + name + " found no IPv4 address";
    }
    return addresses;
}

} // namespace engine
