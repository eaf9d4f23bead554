#include "engine/render/assets/Tga.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

constexpr size_t kHeaderSize = 18;
constexpr uint8_t kRawTrueColour = 2;
constexpr uint8_t kRunLengthTrueColour = 10;
// Descriptor bit 5: the first row in the file is the top one (else the bottom one).
constexpr uint8_t kTopOrigin = 0x20;
// Descriptor bit 4: the first pixel of a row is the right one.
constexpr uint8_t kRightOrigin = 0x10;

uint16_t ReadU16(std::string_view bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// Reads the pixels in file order, one RGBA quadruple each, unpacking runs; false when the file ends first.
bool ReadPixels(std::string_view bytes, size_t at, size_t pixelCount, int pixelSize, bool runLength,
                std::vector<uint8_t>& out) {
    out.reserve(pixelCount * 4);
    auto readPixel = [&](uint8_t rgba[4]) {
        if (at + static_cast<size_t>(pixelSize) > bytes.size()) {
            return false;
        }
        // Pixels are stored blue, green, red (, alpha).
        rgba[2] = static_cast<uint8_t>(bytes[at]);
        rgba[1] = static_cast<uint8_t>(bytes[at + 1]);
        rgba[0] = static_cast<uint8_t>(bytes[at + 2]);
        rgba[3] = pixelSize == 4 ? static_cast<uint8_t>(bytes[at + 3]) : 255;
        at += static_cast<size_t>(pixelSize);
        return true;
    };
    uint8_t pixel[4];
    while (out.size() < pixelCount * 4) {
        size_t count = 1;
        bool repeat = false;
        if (runLength) {
            if (at >= bytes.size()) {
                return false;
            }
            const auto packet = static_cast<uint8_t>(bytes[at++]);
            count = (packet & 0x7f) + 1u;
            repeat = (packet & 0x80) != 0;
        }
        // A packet running past the picture's end is cut to it.
        count = std::min(count, pixelCount - out.size() / 4);
        for (size_t i = 0; i < count; ++i) {
            if ((i == 0 || !repeat) && !readPixel(pixel)) {
                return false;
            }
            out.insert(out.end(), pixel, pixel + 4);
        }
    }
    return true;
}

} // namespace

std::optional<Tga::Image> Tga::Decode(std::string_view bytes, std::string& error) {
    if (bytes.size() < kHeaderSize) {
        error = "is not a readable TGA: shorter than its header";
        return std::nullopt;
    }
    const auto idLength = static_cast<uint8_t>(bytes[0]);
    const auto colourMapType = static_cast<uint8_t>(bytes[1]);
    const auto imageType = static_cast<uint8_t>(bytes[2]);
    const int width = ReadU16(bytes, 12);
    const int height = ReadU16(bytes, 14);
    const auto bitsPerPixel = static_cast<uint8_t>(bytes[16]);
    const auto descriptor = static_cast<uint8_t>(bytes[17]);
    if (colourMapType != 0 || (imageType != kRawTrueColour && imageType != kRunLengthTrueColour) ||
        (bitsPerPixel != 24 && bitsPerPixel != 32)) {
        error = "is not a readable TGA: only true-colour pictures of 24 or 32 bits a pixel are read";
        return std::nullopt;
    }
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        error = "is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels; a texture needs 1 to " + std::to_string(kMaxSide) + " a side";
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    const size_t pixelCount = static_cast<size_t>(width) * height;
    std::vector<uint8_t> filed;
    if (!ReadPixels(bytes, kHeaderSize + idLength, pixelCount, bitsPerPixel / 8,
                    imageType == kRunLengthTrueColour, filed)) {
        error = "is not a readable TGA: the pixels are cut off";
        return std::nullopt;
    }
    // Put the rows top first and each row left to right, whatever corner the file starts from.
    image.rgba.resize(filed.size());
    const bool topFirst = (descriptor & kTopOrigin) != 0;
    const bool rightFirst = (descriptor & kRightOrigin) != 0;
    for (int y = 0; y < height; ++y) {
        const int row = topFirst ? y : height - 1 - y;
        for (int x = 0; x < width; ++x) {
            const int column = rightFirst ? width - 1 - x : x;
            const size_t from = (static_cast<size_t>(y) * width + x) * 4;
            const size_t to = (static_cast<size_t>(row) * width + column) * 4;
            std::copy_n(filed.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        image.rgba.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return image;
}

} // namespace engine
