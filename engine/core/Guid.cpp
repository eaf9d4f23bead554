/*
 * Fills sixteen bytes from four 32-bit words of std::random_device, stamps the version and variant
 * bits over them, and cuts both text forms from one hexadecimal string of the result.
 */
#include "engine/core/Guid.h"

#include "engine/core/Hex.h"

#include <random>

namespace engine {

Guid Guid::NewGuid() {
    std::random_device device;
    Bytes bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t word = device();
        for (size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
        }
    }
    return FromRandomBytes(bytes);
}

Guid Guid::FromRandomBytes(Bytes bytes) {
    // The high half of byte 6 becomes 4 and the top two bits of byte 8 become 10, so 0xFF turns
    // into 0x4F and 0xBF.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes);
}

std::string Guid::ToString() const {
    const std::string hex = ToHex();
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20);
}

std::string Guid::ToHex() const {
    return ToLowerHex(bytes_);
}

} // namespace engine
