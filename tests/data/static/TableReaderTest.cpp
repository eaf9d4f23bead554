/*
 * Pins down the binary table format and its error reports by loading tables spelled out byte by
 * byte. A file is a 4-byte row count followed by the rows, with their columns in a fixed order and
 * no padding; numbers are little-endian and strings carry a length prefix. Most tests call a row
 * type's LoadData directly and inspect its static list or the TableError it fills in. The last one
 * goes through StaticDataLoader to check how such an error becomes a log line. A load replaces the
 * rows of the one before it, so a test can load the same table repeatedly.
 */
#include "TableFixtures.h"

#include "../../engine/core/LogCapture.h"

#include "data/static/SDAIWeapon.h"
#include "data/static/SDConstant.h"
#include "data/static/SDGameRule.h"
#include "data/static/SDGuide.h"
#include "data/static/SDHomePlace.h"
#include "data/static/SDWeapon.h"

#include <gtest/gtest.h>

namespace StaticData {
namespace {

using TableFixtures::Bytes;

// A table of one string column: the row count 1, then the string's length prefix and bytes.
std::string OneString(std::string_view prefix, std::string_view text) {
    // The prefix is passed as raw bytes and not worked out from the text, so tests can use unusual
    // encodings. A zero byte in it needs a std::string of explicit size, since a plain literal
    // would end there.
    return Bytes({1, 0, 0, 0}) + std::string(prefix) + std::string(text);
}

TEST(TableReader, ReadsIntColumnsAsThePartsExampleRow) {
    TableError error;
    // The bytes are row count 1, id length 1, the letter A (0x41), and the int 7 with its low byte
    // first.
    ASSERT_TRUE(
        SDAIWeapon::LoadData(Bytes({0x01, 0x00, 0x00, 0x00, 0x01, 0x41, 0x07, 0x00, 0x00, 0x00}), error));
    ASSERT_EQ(SDAIWeapon::dataList.size(), 1u);
    // The lookup must return the row inside dataList itself, not a copy.
    EXPECT_EQ(SDAIWeapon::GetData("A"), &SDAIWeapon::dataList[0]);
    EXPECT_EQ(SDAIWeapon::GetData("A")->atkRadius, 7);

    // The id A is used again without a duplicate error, because ids have to be unique only within
    // one load. The stored int is 0xFFFFFFFE, which is -2.
    ASSERT_TRUE(SDAIWeapon::LoadData(Bytes({1, 0, 0, 0, 1, 'A', 0xFE, 0xFF, 0xFF, 0xFF}), error));
    EXPECT_EQ(SDAIWeapon::GetData("A")->atkRadius, -2) << "two's complement";
}

TEST(TableReader, ReadsFloatColumnsLittleEndian) {
    TableError error;
    // 1.5 is 0x3FC00000 and -8 is 0xC1000000.
    ASSERT_TRUE(SDGameRule::LoadData(Bytes({1, 0, 0, 0, 1, 'R', 0, 0, 0xC0, 0x3F, 0, 0, 0, 0xC1}), error));
    EXPECT_FLOAT_EQ(SDGameRule::GetData("R")->weaponPickedUpItval, 1.5f);
    EXPECT_FLOAT_EQ(SDGameRule::GetData("R")->deathYoffset, -8.0f);
}

TEST(TableReader, ReadsAnyNonZeroBoolByteAsTrue) {
    TableError error;
    // id, desc, finishInBattle, nextStep, guideGo, award, awardDiamond.
    const std::string row1 = Bytes({1, 'a', 0, 2, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0});
    // The bool is the fourth byte of a row: 2 in the first, 0 here and 1 in the third.
    const std::string row2 = Bytes({1, 'b', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const std::string row3 = Bytes({1, 'c', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(SDGuide::LoadData(Bytes({3, 0, 0, 0}) + row1 + row2 + row3, error));
    EXPECT_TRUE(SDGuide::GetData("a")->finishInBattle);
    EXPECT_FALSE(SDGuide::GetData("b")->finishInBattle);
    EXPECT_TRUE(SDGuide::GetData("c")->finishInBattle);
    // These ints come after the bool, so their values also prove that it took exactly one byte.
    EXPECT_EQ(SDGuide::GetData("a")->award, 1);
    EXPECT_EQ(SDGuide::GetData("a")->awardDiamond, 2);
}

TEST(TableReader, ReadsListsOfEveryItemType) {
    TableError error;
    // id "k"; strings ["x", ""]; ints [3, -1]; floats [].
    const std::string row =
        Bytes({1, 'k', 2, 0, 0, 0, 1, 'x', 0, 2, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
    // A list is a 4-byte count followed by its items, and strings in it keep their own length
    // prefixes. The empty second string is thus a single zero byte, and the empty float list is
    // just a zero count.
    ASSERT_TRUE(SDConstant::LoadData(Bytes({1, 0, 0, 0}) + row, error));
    const SDConstant* constant = SDConstant::GetData("k");
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->stringValues, (std::vector<std::string>{"x", ""}));
    EXPECT_EQ(constant->intValues, (std::vector<int32_t>{3, -1}));
    EXPECT_TRUE(constant->floatValues.empty());
}

TEST(TableReader, EmptyTableHasNoRows) {
    TableError error;
    ASSERT_TRUE(SDAIWeapon::LoadData(Bytes({0, 0, 0, 0}), error));
    EXPECT_TRUE(SDAIWeapon::dataList.empty());
    EXPECT_TRUE(SDAIWeapon::dataDic.empty());
    EXPECT_EQ(SDAIWeapon::GetData("A"), nullptr);
}

TEST(TableReader, IdsCompareExactlyAndTrailingBytesAreIgnored) {
    TableError error;
    // The prefix 7 covers exactly "VuroVir". Reading ends after the one row that was counted, so
    // the bytes behind it are not an error.
    ASSERT_TRUE(SDHomePlace::LoadData(OneString("\x07", "VuroVir") + "trailing junk", error));
    EXPECT_NE(SDHomePlace::GetData("VuroVir"), nullptr);
    EXPECT_EQ(SDHomePlace::GetData("vurovir"), nullptr);
    EXPECT_EQ(SDHomePlace::GetData("VuroVir "), nullptr);
}

TEST(TableReader, StringLengthPrefixes) {
    TableError error;
    ASSERT_TRUE(SDHomePlace::LoadData(OneString(std::string(1, '\0'), ""), error));
    EXPECT_EQ(SDHomePlace::dataList[0].id, "") << "length 0 is the empty string";

    const std::string long200(200, 'z');
    // Each prefix byte gives seven bits, lowest first, and its high bit says that another byte
    // follows. 0xC8 gives 72 and 0x01 gives 1 * 128, together 200.
    ASSERT_TRUE(SDHomePlace::LoadData(OneString("\xC8\x01", long200), error));
    EXPECT_EQ(SDHomePlace::dataList[0].id, long200);

    // This spells length 1 in five bytes where one would do, and it is accepted. The explicit size
    // 5 keeps the final zero byte in the string.
    ASSERT_TRUE(SDHomePlace::LoadData(OneString(std::string("\x81\x80\x80\x80\x00", 5), "q"), error))
        << "five bytes are allowed when the fifth ends the number";
    EXPECT_EQ(SDHomePlace::dataList[0].id, "q");
}

TEST(TableReader, InvalidUtf8ReadsAsReplacementCharacters) {
    // This is U+FFFD in UTF-8. A sequence that starts well but is cut short gives one of them, as
    // with E2 82. Where the second byte can never follow the first, as in the overlong C0 AF, the
    // surrogate ED A0 80 or F4 90 80 80 beyond U+10FFFF, every byte gives its own.
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        std::string stored;
        std::string read;
    } cases[] = {
        {"plain", "plain"},
        {"\xE4\xB8\xAD\xE6\x96\x87", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"a\xF0\x9F\x98\x80z", "a\xF0\x9F\x98\x80z"},
        {"\xC3(", r + "("},
        {"x\xFFy", "x" + r + "y"},
        {"\xE2\x82", r},
        {"\xC0\xAF", r + r},
        {"\xED\xA0\x80", r + r + r},
        {"\xF4\x90\x80\x80", r + r + r + r},
        {"\xF0\x9F\x98", r},
        {"\x80\x80", r + r},
    };
    for (const auto& c : cases) {
        TableError error;
        // The stored texts are all shorter than 128 bytes, so a single prefix byte can hold their
        // length.
        ASSERT_TRUE(SDHomePlace::LoadData(
            OneString(std::string(1, static_cast<char>(c.stored.size())), c.stored), error));
        EXPECT_EQ(SDHomePlace::dataList[0].id, c.read) << "stored: " << c.stored;
    }
}

TEST(TableReader, FatalErrorsNameTheRowAndTheOffset) {
    // A good row is 6 bytes long, so in a two-row file the second row starts at 4 + 6 = 10, and
    // its int at 12.
    const std::string goodRow = Bytes({1, 'A', 7, 0, 0, 0});
    // Row -1 marks an error in the row count itself. The offset is the start of the value that
    // failed: a bad prefix is reported at 4, but text that runs out at 5, behind its prefix. In
    // the fifth prefix byte, 0x10 stands for 2^32, which does not fit, and 0x08 for 2^31, which
    // turns the signed length negative.
    const struct {
        std::string name;
        std::string bytes;
        int row;
        size_t offset;
        std::string what;
    } cases[] = {
        {"short row count", Bytes({1, 0, 0}), -1, 0, "file ends inside a row count"},
        {"negative row count", Bytes({0xFF, 0xFF, 0xFF, 0xFF}), -1, 0, "negative row count"},
        {"row count beyond the bytes", Bytes({0xFF, 0xFF, 0xFF, 0x7F}) + goodRow, -1, 0, "needs more bytes"},
        {"file ends inside a row", Bytes({2, 0, 0, 0}) + goodRow + Bytes({1, 'B', 7, 0}), 1, 12,
         "file ends inside an int"},
        {"file ends inside a string", Bytes({1, 0, 0, 0, 9, 'A', 'B', 'C', 'D', 'E'}), 0, 5,
         "file ends inside a string"},
        {"over-long string prefix", Bytes({1, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 7, 0, 0, 0}), 0, 4,
         "longer than 5 bytes"},
        {"string length past 32 bits", Bytes({1, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x10, 7, 0, 0, 0}), 0, 4,
         "does not fit"},
        {"negative string length", Bytes({1, 0, 0, 0, 0x80, 0x80, 0x80, 0x80, 0x08, 7, 0, 0, 0}), 0, 4,
         "negative string length"},
        {"repeated id", Bytes({2, 0, 0, 0}) + goodRow + goodRow, 1, 10, "id \"A\" appears twice"},
    };
    for (const auto& c : cases) {
        TableError error;
        EXPECT_FALSE(SDAIWeapon::LoadData(c.bytes, error)) << c.name;
        EXPECT_EQ(error.table, "SDAIWeapon") << c.name;
        EXPECT_EQ(error.row, c.row) << c.name;
        EXPECT_EQ(error.offset, c.offset) << c.name;
        EXPECT_NE(error.what.find(c.what), std::string::npos) << c.name << ": " << error.what;
    }
}

TEST(TableReader, ListCountsAreCheckedBeforeAllocating) {
    // One SDConstant row whose string list claims two billion items; the padding lets the row count pass.
    const std::string padding(16, '\0');
    const std::string row = Bytes({1, 'k', 0xFF, 0xFF, 0xFF, 0x7F}) + padding;
    TableError error;
    EXPECT_FALSE(SDConstant::LoadData(Bytes({1, 0, 0, 0}) + row, error));
    EXPECT_EQ(error.row, 0);
    // The list count starts after 4 bytes of row count and 2 bytes of id.
    EXPECT_EQ(error.offset, 6u);
    EXPECT_NE(error.what.find("list count"), std::string::npos);

    // Here the string list is empty and the int list claims 0xFFFFFFFE items, so the check is
    // shown to cover a second item type.
    const std::string negative = Bytes({1, 'k', 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}) + padding;
    EXPECT_FALSE(SDConstant::LoadData(Bytes({1, 0, 0, 0}) + negative, error));
    EXPECT_NE(error.what.find("negative list count -2"), std::string::npos);
}

TEST(TableReader, ErrorLineNamesTableRowAndByte) {
    LogCapture log;
    // The second row's int has two of its four bytes. The expected line shows the same row and
    // offset that TableError carries.
    EXPECT_FALSE(Framework::StaticDataLoader::LoadData(
        "SDAIWeapon", Bytes({2, 0, 0, 0, 1, 'A', 7, 0, 0, 0, 1, 'B', 7, 0})));
    EXPECT_TRUE(log.Contains(
        "static table SDAIWeapon, row 1, byte 12: file ends inside an int; start-up stops here"));
    // An unknown table name is an ordinary failure with a log line, even though the bytes would be
    // a valid empty table.
    EXPECT_FALSE(Framework::StaticDataLoader::LoadData("SDNoSuchTable", Bytes({0, 0, 0, 0})));
    EXPECT_TRUE(log.Contains("static table SDNoSuchTable"));
}

} // namespace
} // namespace StaticData
