/*
 * Pins the path hash that names bundle files and the byte scrambler with its table. The hash is
 * checked against fixed values and by pairs of paths that must collide or must differ; it works on
 * lower-cased UTF-16 code units and takes in only their low bytes. The scrambler is checked by a
 * round trip and by rebuilding its table from the seed.
 */
#include "framework/resources/ContentKeys.h"
#include "framework/util/FileHelper.h"
#include "framework/util/Util.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace Framework {
namespace {

TEST(Path2HashTest, MatchesTheKnownVectors) {
    struct Case {
        std::string path;
        uint32_t hash;
    };
    // The three spellings of abc share one value, as letters are lowered first; 0x975F2B9B is
    // 2539596699 in hex.
    const Case cases[] = {
        {"", 2608351},
        {"abc", 2539596699},
        {"ABC", 2539596699},
        {"aBc", 0x975F2B9B},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileHelper::Path2Hash(c.path), c.hash) << '"' << c.path << '"';
    }
    EXPECT_EQ(std::to_string(FileHelper::Path2Hash("abc")), "2539596699") << "a bundle file's name";
}

TEST(Path2HashTest, OnlyTheLowByteOfEachCodeUnitCounts) {
    // U+0101 and U+0201 are lower-case letters whose low byte is 0x01, like U+0001.
    EXPECT_EQ(FileHelper::Path2Hash("a\u0101"), FileHelper::Path2Hash("a\u0201"));
    EXPECT_EQ(FileHelper::Path2Hash("a\u0101"), FileHelper::Path2Hash(std::string("a\x01", 2)));
    // Low bytes 01 and 02 differ, which shows that the second code unit is hashed at all.
    EXPECT_NE(FileHelper::Path2Hash("a\u0101"), FileHelper::Path2Hash("a\u0102"));
}

TEST(Path2HashTest, LowerCasesLatinLettersAndHashesOtherTextAsUtf16) {
    EXPECT_EQ(FileHelper::Path2Hash("Assets/ABData/\u00C9t\u00C9.prefab"),
              FileHelper::Path2Hash("assets/abdata/\u00E9t\u00E9.prefab"));
    // These two lie 0x20 apart like the letter pairs around them, so a lowering that adds 0x20
    // across the whole range would merge them.
    EXPECT_NE(FileHelper::Path2Hash("\u00D7"), FileHelper::Path2Hash("\u00F7")) << "the sign is no letter";
    // Outside the basic plane a character is a surrogate pair: U+1F600 is D83D DE00, low bytes 3D 00.
    EXPECT_EQ(FileHelper::Path2Hash("\U0001F600"), FileHelper::Path2Hash(std::string("=\0", 2)));
    // A broken sequence is U+FFFD per byte, low byte FD, never a read past the end.
    EXPECT_EQ(FileHelper::Path2Hash("\xE2\x82"), FileHelper::Path2Hash("\xFD\xFD"));
}

TEST(Path2HashTest, LowerCasesTheWholeTextNotOnlyLatinLetters) {
    struct Case {
        const char* alphabet;
        std::string upper;
        std::string lower;
    };
    const Case cases[] = {
        {"Latin", "ABCXYZ", "abcxyz"},
        {"Latin-1", "\u00C0\u00C9\u00DE", "\u00E0\u00E9\u00FE"},
        {"Greek", "\u0391\u03A3\u03A9", "\u03B1\u03C3\u03C9"},
        {"Cyrillic", "\u0410\u0416\u042F", "\u0430\u0436\u044F"},
        {"Cyrillic with marks", "\u0401\u0404\u040F", "\u0451\u0454\u045F"},
        {"full-width Latin", "\uFF21\uFF3A", "\uFF41\uFF5A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileHelper::Path2Hash("Assets/ABData/" + c.upper + ".prefab"),
                  FileHelper::Path2Hash("assets/abdata/" + c.lower + ".prefab"))
            << c.alphabet;
    }
}

TEST(TableScramblerTest, ScramblingTwiceGivesTheBytesBack) {
    // 300 bytes run through the 128-byte table twice and end inside a third turn, so the wrap is
    // covered in both directions.
    std::vector<uint8_t> bytes(300);
    std::iota(bytes.begin(), bytes.end(), 0);
    const std::vector<uint8_t> original = bytes;
    Util::E2(bytes);
    EXPECT_NE(bytes, original);
    Util::D2(bytes);
    EXPECT_EQ(bytes, original);

    std::vector<uint8_t> empty;
    Util::E2(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(TableScramblerTest, TheTableRepeatsEvery128BytesAndComesFromTheGenerator) {
    // A zero byte comes out as the table byte itself, so zeros expose the table; 256 of them cover
    // exactly two turns.
    std::vector<uint8_t> zeros(256, 0);
    Util::E2(zeros);
    const auto& table = Util::unknow();
    for (size_t i = 0; i < zeros.size(); ++i) {
        ASSERT_EQ(zeros[i], table[i % 128]) << i;
    }
    // One state runs through the whole loop, so the bytes match only when taken in table order
    // from the first.
    uint32_t state = ContentKeys::kScrambleSeed;
    for (uint8_t byte : table) {
        ASSERT_EQ(Util::RandomEx(state), byte);
    }
}

} // namespace
} // namespace Framework
