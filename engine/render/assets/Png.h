#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// PNG reading and writing on libpng, always as 8-bit RGBA with the first row at the top.
class Png {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
    };

    // The longest side a picture may have. No texture the game draws comes near it, and a damaged
    // header must not ask for gigabytes before the first pixel is read.
    static constexpr int kMaxSide = 8192;

    // Nothing, with the reason in `error` ("is not a readable PNG: ..."), when the bytes are not a
    // picture this reads or the picture is longer than kMaxSide on a side.
    static std::optional<Image> Decode(std::string_view bytes, std::string& error);
    // Writes RGB (channels 3) or RGBA (channels 4) rows, top row first. False after an error line.
    static bool Write(const std::filesystem::path& file, int width, int height, int channels,
                      const std::vector<uint8_t>& pixels);
    // Turns bottom-up rows into top-down ones and back.
    static void FlipRows(std::vector<uint8_t>& pixels, int width, int height, int channels = 4);
};

} // namespace engine
