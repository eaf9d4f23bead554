#pragma once

#include <cstdint>
#include <string_view>

namespace Framework {

// File and path helpers.
class FileHelper {
public:
    // The 32-bit hash that names an asset path's bundle: the lower-cased path's UTF-16 code units,
    // only the low byte of each, folded in from 2608351 with the multiplier 0x1958BD. The path is UTF-8.
    static uint32_t Path2Hash(std::string_view path);
};

} // namespace Framework
