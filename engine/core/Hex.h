#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine {

// The bytes as lower-case hexadecimal digits, two per byte, high digit first.
std::string ToLowerHex(std::span<const uint8_t> bytes);

} // namespace engine
