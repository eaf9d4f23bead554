/*
 * Feeds randomly damaged copies of two real tables to the loader, to show that bad bytes end in a
 * logged error and not in a crash or a huge allocation. Fuzz takes valid bytes from TableFile,
 * lets Mutate damage a fresh copy in each round, loads it, and compares the result with the log
 * and with the memory held by the row list.
 */
#include "TableFixtures.h"

#include "../../engine/core/LogCapture.h"

#include "SheetWriter.h"

#include "data/static/SDConstant.h"
#include "data/static/SDWeapon.h"

#include "engine/core/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace StaticData {
namespace {

// The sheet must be present and valid, as the written result is used without a check.
std::string TableFile(std::string_view table) {
    const std::string text = engine::ReadWholeFile(std::filesystem::path(VUROVIR_SOURCE_DIR) /
                                                   "content/Assets/ABData/StaticData" /
                                                   (std::string(table) + ".tsv"))
                                 .value_or("");
    std::vector<Tools::SheetWriter::Error> errors;
    return Tools::SheetWriter::Write(*TableSchema::Find(table), text, "seed", errors)->bytes;
}

// Random damage of a few kinds: flipped bytes, counts and lengths made huge or negative, cuts, inserts.
std::string Mutate(std::string bytes, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 4);
    // A cut can leave no bytes at all, and the modulo below needs a size above zero.
    for (int i = 0; i < edits && !bytes.empty(); ++i) {
        const size_t at = random() % bytes.size();
        switch (random() % 5) {
        case 0:
            bytes[at] = static_cast<char>(random());
            break;
        case 1: {
            // The value is either the largest signed 32-bit integer or one with the sign bit set,
            // which reads as negative. It is written low byte first, as the tables store counts,
            // and clipped at the end of the file.
            const uint32_t value = random() % 2 ? 0x7FFFFFFFu : 0x80000000u | random();
            for (size_t k = 0; k < 4 && at + k < bytes.size(); ++k) {
                bytes[at + k] = static_cast<char>(value >> (8 * k));
            }
            break;
        }
        case 2:
            bytes.resize(at);
            break;
        case 3:
            // One to eight equal bytes with the high bit set go in. Within a length prefix that
            // bit means another byte follows, and the insert also shifts everything after it.
            bytes.insert(at, 1 + random() % 8, static_cast<char>(0x80 | random()));
            break;
        default:
            bytes.erase(at, 1 + random() % 16);
            break;
        }
    }
    return bytes;
}

// Every damaged table either loads or ends with the fatal error line, and never holds more rows than its
// bytes could encode.
template <class Row> void Fuzz(uint32_t seed, int rounds) {
    const std::string original = TableFile(Row::kTableName);
    std::mt19937 random(seed);
    LogCapture log;
    for (int round = 0; round < rounds; ++round) {
        const std::string damaged = Mutate(original, random);
        // Lines left from an earlier round would make a good load look failed.
        log.lines.clear();
        const bool loaded = Framework::StaticDataLoader::LoadData(Row::kTableName, damaged);
        EXPECT_EQ(loaded, log.lines.empty()) << "round " << round;
        if (!loaded) {
            EXPECT_TRUE(log.Contains("static table " + std::string(Row::kTableName))) << "round " << round;
        }
        // Capacity is measured, not size, because reserving for a false row count costs memory
        // even when no row is read. With rows of at least 13 bytes, a 100-byte file may reserve 7.
        EXPECT_LE(Row::dataList.capacity(), damaged.size() / Row::kMinRowSize) << "round " << round;
    }
}

TEST(TableFuzz, DamagedTablesLoadOrFailCleanly) {
    Fuzz<SDWeapon>(20240611, 1500);
    Fuzz<SDConstant>(7, 1500);
    TableFixtures::ClearAllTables();
}

} // namespace
} // namespace StaticData
