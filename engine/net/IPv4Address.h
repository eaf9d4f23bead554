#pragma once

#include <cstdint>
#include <string>

namespace engine {

// An IPv4 address, its 32 bits in host byte order.
struct IPv4Address {
    uint32_t bits = 0;

    static constexpr IPv4Address Loopback() { return {0x7F000001u}; }
    // Dotted decimal, for example 127.0.0.1.
    std::string ToString() const {
        return std::to_string(bits >> 24) + "." + std::to_string((bits >> 16) & 0xFF) + "." +
               std::to_string((bits >> 8) & 0xFF) + "." + std::to_string(bits & 0xFF);
    }
    bool operator==(const IPv4Address&) const = default;
};

} // namespace engine
