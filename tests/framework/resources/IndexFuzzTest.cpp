/*
 * Feeds the loader a thousand damaged copies of a valid three-record index and checks that what it
 * reads stays bounded by the bytes it was given.
 */
#include "ShippedContent.h"

#include "../../engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <random>

namespace Framework {
namespace {

// Random edits of a valid index, scrambled as shipped; a fixed seed makes a failure replay.
TEST(IndexFuzzTest, MutatedIndexesLoadOrStopCleanly) {
    ShippedContent content("index-fuzz");
    LogCapture quiet;
    std::vector<ResourceItem> items(3);
    for (uint32_t i = 0; i < items.size(); ++i) {
        items[i].assetHash = 100 + i;
        items[i].offset = 1000 * i;
        items[i].dependencis.assign(i, 100);
    }
    engine::ByteWriter writer;
    writer.WriteI32(static_cast<int32_t>(items.size()));
    for (const ResourceItem& item : items) {
        item.Write(writer);
    }
    const std::string plain = writer.Take();

    std::mt19937 random(7);
    for (int round = 0; round < 1000; ++round) {
        std::string bytes = plain;
        for (int edit = 0, edits = 1 + static_cast<int>(random() % 3); edit < edits; ++edit) {
            const size_t at = random() % bytes.size();
            if (random() % 5 == 0) {
                // A cut can leave no bytes at all, and another edit would then take a remainder by
                // zero, so a cut ends the round's edits.
                bytes.resize(at);
                break;
            }
            bytes[at] = static_cast<char>(random());
        }
        content.WriteRc(ShippedContent::Scrambled(bytes));
        // The plain index is 64 bytes: a count of 4, then records of 16, 20 and 24. A record takes
        // at least 16, so 60 bytes hold three at most.
        ASSERT_LE(ResourcesLoader::rcDic().size(), items.size() + 1) << "round " << round;
        for (const auto& [hash, item] : ResourcesLoader::rcDic()) {
            ASSERT_LE(item.dependencis.size() * 4, bytes.size()) << "round " << round;
        }
    }
}

} // namespace
} // namespace Framework
