/*
 * Turns bytes into text by looking up each half byte in a digit table, so 0x3F gives "3f".
 */
#include "engine/core/Hex.h"

namespace engine {

std::string ToLowerHex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

} // namespace engine
