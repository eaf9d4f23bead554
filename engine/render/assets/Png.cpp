/*
 * Decodes PNG bytes held in memory into RGBA and writes pixel buffers out as PNG files, through
 * libpng's simplified API. Both directions work on tightly packed 8-bit rows, top row first.
 * Decoding returns its failure as text for the caller to log, while writing logs its own. FlipRows
 * stands apart and converts buffers in place for callers that keep rows bottom up.
 */
#include "engine/render/assets/Png.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <png.h>

namespace engine {

std::optional<Png::Image> Png::Decode(std::string_view bytes, std::string& error) {
    png_image image;
    // libpng needs the struct zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("is not a readable PNG: ") + image.message;
        return std::nullopt;
    }
    // Only the header has been read here, so an oversized picture is refused before its pixels are
    // allocated. A side of exactly kMaxSide passes; at 8192 x 8192 the buffer takes 256 MiB.
    if (image.width > static_cast<png_uint_32>(kMaxSide) ||
        image.height > static_cast<png_uint_32>(kMaxSide)) {
        error = "is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " pixels, more than the " + std::to_string(kMaxSide) + " a side a texture may have";
        png_image_free(&image);
        return std::nullopt;
    }
    // Set before PNG_IMAGE_SIZE, which derives the byte count from the format: 100 x 50 pixels at
    // 4 bytes each give 20000.
    image.format = PNG_FORMAT_RGBA;
    Image result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
        error = std::string("is not a readable PNG: ") + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return result;
}

bool Png::Write(const std::filesystem::path& file, int width, int height, int channels,
                const std::vector<uint8_t>& pixels) {
    // The width is widened first so that the product is not computed in int.
    if (static_cast<size_t>(width) * height * channels != pixels.size() || (channels != 3 && channels != 4)) {
        Log::Error("PNG " + file.string() + ": the pixels do not match the size");
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr)) {
        Log::Error("PNG " + file.string() + " cannot be written: " + image.message);
        return false;
    }
    return true;
}

// Swaps row y with row height - 1 - y, so an odd middle row stays put: with 5 rows, 0 and 4 then 1
// and 3 trade places. The buffer must hold at least width * height * channels bytes.
void Png::FlipRows(std::vector<uint8_t>& pixels, int width, int height, int channels) {
    const size_t stride = static_cast<size_t>(width) * channels;
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y * stride),
                         pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                         pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * stride));
    }
}

} // namespace engine
