#pragma once

#include "engine/net/IPv4Address.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Name lookup through the system resolver (hosts file, then DNS); blocks the calling thread.
class HostLookup {
public:
    // The IPv4 addresses of a host name or a dotted address, in the resolver's order; empty, with the
    // reason in error, when there are none.
    static std::vector<IPv4Address> ResolveIPv4(std::string_view host, std::string& error);
};

} // namespace engine
