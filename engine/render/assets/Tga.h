#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Truevision TGA reading: true-colour pictures of 24 or 32 bits a pixel, raw (type 2) or run-length
// coded (type 10), in either row order; always handed back as 8-bit RGBA with the first row at the top.
class Tga {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
    };

    // The longest side a picture may have, as for PNG: a damaged header must not ask for gigabytes.
    static constexpr int kMaxSide = 8192;

    // Nothing, with the reason in `error` ("is not a readable TGA: ..."), for any other kind of picture,
    // a cut-off file or a picture longer than kMaxSide on a side.
    static std::optional<Image> Decode(std::string_view bytes, std::string& error);
};

} // namespace engine
