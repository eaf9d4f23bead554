/*
 * Checks the limits and failure messages of PNG reading. Small helpers assemble a PNG by hand,
 * chunk by chunk, so that its header can declare a size its data does not back up; others go
 * through Png::Write to get a complete file. The resulting bytes are given to Texture2D::Decode,
 * and each refusal has to log exactly one line that says why.
 */
#include "engine/render/assets/Png.h"
#include "engine/core/AtomicFile.h"
#include "engine/render/assets/Texture2D.h"
#include "tests/engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <zlib.h>

using namespace engine;

namespace {

// PNG stores its numbers with the highest byte first: 30000, or 0x7530, becomes 00 00 75 30.
void PutBigEndian(std::string& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// The length counts the data alone, while the checksum covers the type and the data together; a
// reader that checks it would reject the chunk otherwise.
void PutChunk(std::string& bytes, const char* type, const std::string& data) {
    PutBigEndian(bytes, static_cast<uint32_t>(data.size()));
    const std::string typed = type + data;
    bytes += typed;
    PutBigEndian(bytes, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                    static_cast<uInt>(typed.size()))));
}

// A well-formed 69-byte PNG that declares an RGBA picture of that size and holds twelve bytes of
// pixel data, far too few for any picture.
std::string DeclaredPng(uint32_t width, uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    // The length is passed because the zero bytes would otherwise end the string early.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    PutChunk(bytes, "IHDR", header);
    PutChunk(bytes, "IDAT", std::string("\x78\x9c\x62\x60\x60\x60\x00\x00\x00\x04\x00\x01", 12));
    PutChunk(bytes, "IEND", "");
    return bytes;
}

// The process id in the name keeps test processes running side by side from overwriting each
// other's file.
std::string WrittenPng(int width, int height) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vurovir-png-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(Png::Write(file, width, height, 4, std::vector<uint8_t>(size_t(width) * height * 4, 7)));
    std::string bytes = ReadWholeFile(file).value_or("");
    std::filesystem::remove(file);
    return bytes;
}

TEST(PngTest, APictureLargerThanTheGameDrawsIsRefusedBeforeAnyPixelIsRead) {
    const std::string bytes = DeclaredPng(30000, 30000);
    // Signature 8, IHDR 12 + 13, IDAT 12 + 12 and IEND 12 bytes: 69.
    ASSERT_EQ(bytes.size(), 69u);
    struct Case {
        uint32_t width;
        uint32_t height;
    };
    // One pixel over the limit is tried on each side separately. The pixel data is too short as
    // well, so a message about the size shows that the size is checked first.
    for (const Case& c : {Case{30000, 30000}, Case{Png::kMaxSide + 1, 1}, Case{1, Png::kMaxSide + 1}}) {
        LogCapture log;
        EXPECT_FALSE(Texture2D::Decode("Huge.png", DeclaredPng(c.width, c.height)))
            << c.width << "x" << c.height;
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("Texture Huge.png is " + std::to_string(c.width) + " x " +
                                    std::to_string(c.height) + " pixels"),
                  std::string::npos)
            << log.lines[0];
    }
}

TEST(PngTest, APictureAtTheLimitReadsAndDamagedOnesSayWhy) {
    auto widest = Texture2D::Decode("Wide.png", WrittenPng(Png::kMaxSide, 1));
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->width(), Png::kMaxSide);

    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string whole = WrittenPng(4, 4);
    // A 4 x 4 RGBA picture needs 64 bytes of pixels, more than DeclaredPng supplies. The closing
    // IEND chunk takes 12 bytes, so cutting 20 also damages the chunk before it.
    const Case cases[] = {
        {"too little pixel data", DeclaredPng(4, 4)},
        {"cut short", whole.substr(0, whole.size() - 20)},
        {"no PNG", "not a png"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Texture2D::Decode("Bad.png", c.bytes)) << c.what;
        ASSERT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_NE(log.lines[0].find("Texture Bad.png is not a readable PNG: "), std::string::npos)
            << log.lines[0];
        // A line that stopped right after the colon would have exactly this length, so a longer
        // one carries a reason.
        EXPECT_GT(log.lines[0].size(), std::string("error: Texture Bad.png is not a readable PNG: ").size())
            << "the reason follows";
    }
}

} // namespace
