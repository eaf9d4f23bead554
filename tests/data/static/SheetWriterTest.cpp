/*
 * Turns tab-separated sheets into binary tables with SheetWriter and checks the result byte by
 * byte, or by loading it back through the table classes. The first line of a sheet names the
 * columns and each later line is a row; the table's schema decides column order and types. A sheet
 * that does not fit yields no result, and the error list says where it went wrong.
 */
#include "TableFixtures.h"

#include "data/static/SDAIWeapon.h"
#include "data/static/SDConstant.h"

#include <gtest/gtest.h>

namespace Tools {
namespace {

using TableFixtures::Bytes;

// The schema lookup is dereferenced unchecked, so the table must be one that exists. "Sheet.tsv"
// is only the name that errors report; the sheet itself comes from memory.
std::optional<SheetWriter::Result> Write(std::string_view table, std::string_view sheet,
                                         std::vector<SheetWriter::Error>& errors) {
    return SheetWriter::Write(*StaticData::TableSchema::Find(table), sheet, "Sheet.tsv", errors);
}

TEST(SheetWriter, WritesThePartsExampleRow) {
    std::vector<SheetWriter::Error> errors;
    const auto result = Write("SDAIWeapon", "id\tatkRadius\nA\t7\n", errors);
    ASSERT_TRUE(result);
    // Four little-endian bytes hold 1 for the single row, then comes "A" behind its length byte,
    // then 7 as a little-endian 32-bit integer.
    EXPECT_EQ(result->bytes, Bytes({0x01, 0x00, 0x00, 0x00, 0x01, 0x41, 0x07, 0x00, 0x00, 0x00}));
}

TEST(SheetWriter, WritesColumnsInTableOrderWhateverTheSheetOrder) {
    std::vector<SheetWriter::Error> errors;
    // Also covers Windows line ends and a blank last line, neither of which may reach a cell or
    // add a row.
    const auto result = Write("SDAIWeapon", "atkRadius\tid\r\n7\tA\r\n\r\n", errors);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->bytes, Bytes({1, 0, 0, 0, 1, 'A', 7, 0, 0, 0}));
}

TEST(SheetWriter, WritesLongStringsWithATwoBytePrefix) {
    std::vector<SheetWriter::Error> errors;
    const auto result = Write("SDHomePlace", "id\n" + std::string(200, 'x') + "\n", errors);
    ASSERT_TRUE(result);
    // Lengths are stored seven bits at a time, low bits first: 200 is 0x48 + 128, so 0xC8 with the
    // continuation bit, then 0x01.
    EXPECT_EQ(result->bytes.substr(0, 6), Bytes({1, 0, 0, 0, 0xC8, 0x01}));
}

TEST(SheetWriter, ListsAndEscapesRoundTripThroughTheReader) {
    TableFixtures::LoadSheet("SDConstant", "id\tstringValues\tintValues\tfloatValues\n"
                                           "k\ta\\|b|line\\nnext|back\\\\slash\t1|-2|3\t0.5|-1e3\n"
                                           "empty\t\t\t\n");
    const StaticData::SDConstant* k = StaticData::SDConstant::GetData("k");
    ASSERT_NE(k, nullptr);
    // A bare | splits the list, while \| stays in the item as a character. The C++ literal doubles
    // each backslash that the sheet contains.
    EXPECT_EQ(k->stringValues, (std::vector<std::string>{"a|b", "line\nnext", "back\\slash"}));
    EXPECT_EQ(k->intValues, (std::vector<int32_t>{1, -2, 3}));
    EXPECT_EQ(k->floatValues, (std::vector<float>{0.5f, -1000.0f}));
    const StaticData::SDConstant* empty = StaticData::SDConstant::GetData("empty");
    ASSERT_NE(empty, nullptr);
    // An empty cell is a list of no items, not a list holding one empty string.
    EXPECT_TRUE(empty->stringValues.empty());
    EXPECT_TRUE(empty->intValues.empty());
}

TEST(SheetWriter, RejectsBrokenSheetsWithLineAndColumn) {
    const struct {
        std::string table;
        std::string sheet;
        int line;
        std::string column;
        std::string message;
    } cases[] = {
        {"SDAIWeapon", "id\tatkRadius\tcolour\nA\t7\tred\n", 1, "colour", "no such column"},
        {"SDAIWeapon", "id\n", 1, "atkRadius", "missing"},
        {"SDAIWeapon", "id\tatkRadius\tid\n", 1, "id", "twice"},
        {"SDAIWeapon", "id\tatkRadius\nA\tseven\n", 2, "atkRadius", "not a 32-bit integer"},
        {"SDAIWeapon", "id\tatkRadius\nA\t3000000000\n", 2, "atkRadius", "not a 32-bit integer"},
        {"SDAIWeapon", "id\tatkRadius\nA\t\n", 2, "atkRadius", "not a 32-bit integer"},
        {"SDAIWeapon", "id\tatkRadius\nA\t7\tx\n", 2, "", "3 cells"},
        {"SDAIWeapon", "id\tatkRadius\nA\t7\n\nA\t8\n", 4, "id", "\"A\" appears twice"},
        {"SDGameRule", "id\tweaponPickedUpItval\tdeathYoffset\nR\t1.5\tdeep\n", 2, "deathYoffset",
         "not a number"},
        {"SDGuide",
         "id\tdesc\tfinishInBattle\tnextStep\tguideGo\taward\tawardDiamond\ng\td\tyes\tfinish\t\t0\t0\n", 2,
         "finishInBattle", "not true, false"},
        {"SDConstant", "id\tstringValues\tintValues\tfloatValues\nk\t\t1|x\t\n", 2, "intValues", "\"x\""},
        {"SDHomePlace", "id\nbad\\q\n", 2, "id", "backslash"},
    };
    for (const auto& c : cases) {
        std::vector<SheetWriter::Error> errors;
        EXPECT_FALSE(Write(c.table, c.sheet, errors)) << c.sheet;
        ASSERT_FALSE(errors.empty()) << c.sheet;
        EXPECT_EQ(errors[0].file, "Sheet.tsv");
        EXPECT_EQ(errors[0].line, c.line) << c.sheet;
        EXPECT_EQ(errors[0].column, c.column) << c.sheet;
        // The cases hold only a fragment of each message, so the wording around it may change.
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].Describe();
    }
}

TEST(SheetWriter, ErrorLineNamesFileLineAndColumn) {
    std::vector<SheetWriter::Error> errors;
    Write("SDAIWeapon", "id\tatkRadius\nA\tseven\n", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Describe(), "Sheet.tsv:2: column atkRadius: \"seven\" is not a 32-bit integer (int)");
}

} // namespace
} // namespace Tools
