#pragma once

#include "engine/net/IPv4Address.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Name lookup through the system resolver (hosts file, then DNS); blocks the calling thread.
class HostLookup {
public:
    // The IPv4 addresses of a host name or a dotted address, in the resolver's order; empty, with the
    // reason in error, when there are none or the resolver has not answered within the deadline (the
    // system resolver has no time-out of its own, so an unanswered lookup is left to finish alone).
    static std::vector<IPv4Address> ResolveIPv4(std::string_view host, std::string& error,
                                                std::chrono::milliseconds deadline);
};

} // namespace engine
