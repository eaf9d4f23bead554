/*
 * Checks the TGA reader against files built in memory. TgaFile puts the header, an optional image
 * id and the pixel bytes together, Bgr supplies pixels in stored order, and Rgba spells out the
 * expected result. Tga::Decode returns rows from the top down whatever the storage order, or
 * nothing plus a reason in the error string. The last test goes through Texture2D::Decode, which
 * picks the reader by file name and puts the bottom row first.
 */
#include "engine/render/assets/Tga.h"
#include "engine/render/assets/Texture2D.h"
#include "tests/engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace engine;

namespace {

// An 18-byte header of a true-colour picture followed by the given pixel bytes.
std::string TgaFile(uint8_t type, int width, int height, uint8_t bits, uint8_t descriptor,
                    const std::string& pixels, const std::string& id = "") {
    // Fields not set below stay zero. Width and height are stored low byte first: 9000, or 0x2328,
    // becomes 28 23. The id length has a single byte, so an id may have at most 255 characters.
    std::string bytes(18, '\0');
    bytes[0] = static_cast<char>(id.size());
    bytes[2] = static_cast<char>(type);
    bytes[12] = static_cast<char>(width & 0xff);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xff);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = static_cast<char>(bits);
    bytes[17] = static_cast<char>(descriptor);
    return bytes + id + pixels;
}

// Blue, green, red as a TGA stores them.
std::string Bgr(uint8_t r, uint8_t g, uint8_t b) {
    return {static_cast<char>(b), static_cast<char>(g), static_cast<char>(r)};
}

std::vector<uint8_t> Rgba(std::initializer_list<std::array<uint8_t, 4>> pixels) {
    std::vector<uint8_t> out;
    for (const auto& p : pixels) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// Pixels as they lie in the file, not in the order of the decoded result.
const std::string kRed = Bgr(255, 0, 0), kGreen = Bgr(0, 255, 0), kBlue = Bgr(0, 0, 255),
                  kWhite = Bgr(255, 255, 255);

} // namespace

TEST(TgaTest, EveryStorageOrderReadsBackTopRowFirstInRgba) {
    // The picture read back: red, green on top; blue, white below.
    const std::vector<uint8_t> expected =
        Rgba({{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
    struct Case {
        const char* what;
        std::string file;
    };
    // These files all describe the same picture. With descriptor 0 the lower row, blue and white,
    // comes first; 0x20 starts at the top, and 0x30 also swaps left and right. In the run-length
    // case the packet byte 0x03 announces 3 + 1 = 4 literal pixels, which runs across the end of
    // the first row.
    const Case cases[] = {
        {"raw, bottom row first", TgaFile(2, 2, 2, 24, 0, kBlue + kWhite + kRed + kGreen)},
        {"raw, top row first", TgaFile(2, 2, 2, 24, 0x20, kRed + kGreen + kBlue + kWhite)},
        {"raw, right pixel first", TgaFile(2, 2, 2, 24, 0x30, kGreen + kRed + kWhite + kBlue)},
        {"raw after an image id", TgaFile(2, 2, 2, 24, 0x20, kRed + kGreen + kBlue + kWhite, "skin")},
        {"run-length, raw packets", TgaFile(10, 2, 2, 24, 0x20, "\x03" + kRed + kGreen + kBlue + kWhite)},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<Tga::Image> image = Tga::Decode(c.file, error);
        ASSERT_TRUE(image) << c.what << ": " << error;
        EXPECT_EQ(image->width, 2) << c.what;
        EXPECT_EQ(image->height, 2) << c.what;
        EXPECT_EQ(image->rgba, expected) << c.what;
    }
}

TEST(TgaTest, RunsRepeatOnePixelAndAlphaIsKept) {
    // A repeat packet of three half-transparent red pixels, then one raw packet of one opaque blue one.
    const std::string pixels = std::string("\x82") + kRed + '\x80' + '\x00' + kBlue + '\xff';
    std::string error;
    std::optional<Tga::Image> image = Tga::Decode(TgaFile(10, 4, 1, 32, 0x28, pixels), error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->rgba, Rgba({{255, 0, 0, 128}, {255, 0, 0, 128}, {255, 0, 0, 128}, {0, 0, 255, 255}}));
}

TEST(TgaTest, PicturesItCannotReadAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::string file;
        const char* reason;
    };
    // The header is otherwise that of a readable picture, so the refusal comes from byte 1 alone.
    std::string colourMapped = TgaFile(1, 1, 1, 24, 0, kRed);
    colourMapped[1] = 1;
    const Case cases[] = {
        {"shorter than a header", "TRUEVISION", "shorter than its header"},
        {"colour-mapped", colourMapped, "only true-colour"},
        {"16 bits a pixel", TgaFile(2, 1, 1, 16, 0, "\x00\x7c"), "only true-colour"},
        {"greyscale", TgaFile(3, 1, 1, 24, 0, kRed), "only true-colour"},
        {"no pixels", TgaFile(2, 0, 4, 24, 0, ""), "1 to 8192 a side"},
        {"too wide", TgaFile(2, 9000, 1, 24, 0, kRed), "1 to 8192 a side"},
        {"raw pixels cut off", TgaFile(2, 2, 2, 24, 0, kRed + kGreen + kBlue), "cut off"},
        {"run-length data cut off", TgaFile(10, 2, 2, 24, 0, "\x81" + kRed), "cut off"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Tga::Decode(c.file, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(TgaTest, TexturesNamedTgaAreReadAsTgaWithTheBottomRowFirst) {
    // Red is the top row in the file and blue the one below, so texture row 0 is blue. The
    // upper-case extension here and the lower-case one further down both select the TGA reader.
    auto texture = Texture2D::Decode("Assets/Skin.TGA", TgaFile(2, 1, 2, 24, 0x20, kRed + kBlue));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetPixel(0, 0).b, 1.0f);
    EXPECT_EQ(texture->GetPixel(0, 1).r, 1.0f);
    LogCapture log;
    EXPECT_FALSE(Texture2D::Decode("Assets/Skin.tga", "TRUEVISION"));
    EXPECT_TRUE(log.Contains("Assets/Skin.tga is not a readable TGA"));
}
