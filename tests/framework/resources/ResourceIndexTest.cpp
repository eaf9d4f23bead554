/*
 * Covers how the loader turns index bytes into its table of bundle records, and how downloaded
 * records replace built-in ones. Apart from one round trip on a single record, the tests write an
 * index and then ask the loader for the table, a bundle path or the log lines. An index is a
 * 32-bit count followed by records of hash, 64-bit offset and a counted dependency list.
 */
#include "ShippedContent.h"

#include "../../engine/core/LogCapture.h"

#include "engine/assets/ByteReader.h"

#include <gtest/gtest.h>

namespace Framework {
namespace {

class ResourceIndexTest : public ::testing::Test {
protected:
    ShippedContent content{"index"};
    LogCapture log;

    static ResourceItem Record(uint32_t hash, uint64_t offset, std::vector<uint32_t> dependencies = {}) {
        ResourceItem item;
        item.assetHash = hash;
        item.offset = offset;
        item.dependencis = std::move(dependencies);
        return item;
    }
};

TEST_F(ResourceIndexTest, ReadsEveryRecordOfTheBuiltInIndex) {
    content.WriteRc(ShippedContent::Index({Record(7, 0, {8, 9}), Record(8, 100), Record(9, 250, {8})}));
    const auto& rc = ResourcesLoader::rcDic();
    ASSERT_EQ(rc.size(), 3u);
    EXPECT_EQ(rc.at(7).dependencis, (std::vector<uint32_t>{8, 9}));
    EXPECT_EQ(rc.at(9).offset, 250u);
    EXPECT_FALSE(rc.at(9).fromDownload);
    EXPECT_EQ(ResourcesLoader::GetDirectlyDependencies(7), (std::vector<uint32_t>{8, 9}));
    EXPECT_TRUE(ResourcesLoader::GetDirectlyDependencies(12345).empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ResourceIndexTest, EmptyAndMissingIndexes) {
    content.WriteRc(ShippedContent::Index({}));
    EXPECT_TRUE(ResourcesLoader::rcDic().empty());
    EXPECT_TRUE(log.lines.empty()) << "a count of 0 is no error";

    // Read as little-endian, F6 FF FF FF is -10.
    content.WriteRc(ShippedContent::Scrambled(std::string("\xF6\xFF\xFF\xFF", 4)));
    EXPECT_TRUE(ResourcesLoader::rcDic().empty()) << "a negative count is an empty index";

    std::filesystem::remove(content.shipped() / "Resources" / "rc");
    // The reset drops the table already read, so the next call has to look for the file and report
    // it missing.
    ResourcesLoader::Reset();
    EXPECT_TRUE(ResourcesLoader::rcDic().empty());
    EXPECT_TRUE(log.Contains("error: can not find rc.bytes"));
}

TEST_F(ResourceIndexTest, ABrokenRecordEndsTheIndexWithoutOverreachingTheBytes) {
    engine::ByteWriter writer;
    writer.WriteI32(1000000000); // far more records than the bytes hold
    // Record 0 is whole. The one after it, record 1 in the log, has its hash, offset and count but
    // none of the four-byte entries the count announces.
    Record(1, 0).Write(writer);
    writer.WriteU32(2);
    writer.WriteU64(0);
    writer.WriteI32(0x7FFFFFFF); // a dependency count no file could hold
    content.WriteRc(ShippedContent::Scrambled(writer.Take()));
    EXPECT_EQ(ResourcesLoader::rcDic().size(), 1u) << "records before the broken one stay";
    EXPECT_TRUE(log.Contains("bundle index rc: record 1 of 1000000000 is truncated or corrupt"));
}

TEST_F(ResourceIndexTest, ARecordWritesAndReadsTheSameFields) {
    engine::ByteWriter writer;
    // The offset needs more than 32 bits, so a field cut to 32 would show.
    Record(0xDEADBEEF, 0x123456789AULL, {1, 2, 3}).Write(writer);
    const std::string bytes = writer.Take();
    EXPECT_EQ(bytes.size(), 4u + 8u + 4u + 3u * 4u);
    engine::ByteReader reader(bytes);
    // The download flag is not part of the 28 bytes; the caller passes it in for the index being
    // read.
    ResourceItem item(&reader, true);
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(item.assetHash, 0xDEADBEEF);
    EXPECT_EQ(item.offset, 0x123456789AULL);
    EXPECT_EQ(item.dependencis, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_TRUE(item.fromDownload);
    EXPECT_FALSE(ResourceItem().Read(nullptr));
}

TEST_F(ResourceIndexTest, ADownloadedRecordIsReadFromResEvenWithTheCombinedFile) {
    content.WriteRc(ShippedContent::Index({Record(5, 40), Record(6, 80)}));
    EXPECT_EQ(ResourcesLoader::GetBundlePath(5, true), ResourcesLoader::COMBINE_BUNDLE_PATH());
    EXPECT_EQ(ResourcesLoader::GetBundlePath(5, false), content.shipped() / "5");

    ResourceItem downloaded = Record(5, 0);
    downloaded.fromDownload = true;
    // The update replaces the built-in record under the same hash: offset 40 becomes 0, and the
    // flag now outweighs the caller's wish for the combined file.
    ResourcesLoader::UpdateRC(downloaded);
    EXPECT_EQ(ResourcesLoader::GetBundlePath(5, true), ResourcesLoader::DOWNLOAD_PATH() / "5");
    EXPECT_EQ(ResourcesLoader::rcDic().at(5).offset, 0u);
}

TEST_F(ResourceIndexTest, MergingTheDownloadedIndexTakesOnlyTheDownloadedRecords) {
    content.WriteRc(ShippedContent::Index({Record(5, 40), Record(6, 80)}));
    // The filter accepts every hash, so only the absence of a downloaded index can keep record 5
    // built-in.
    ResourcesLoader::MergeDownloadedRC([](uint32_t) { return true; });
    EXPECT_FALSE(ResourcesLoader::rcDic().at(5).fromDownload) << "no downloaded index, nothing merged";

    ShippedContent::WriteFile(ResourcesLoader::DOWNLOAD_PATH() / "rc.bytes",
                              ShippedContent::Index({Record(5, 0, {6}), Record(6, 0), Record(7, 0)}));
    // The filter lets 5 and 7 in: 5 replaces the built-in record, 7 is new to the table, and 6 is
    // refused and keeps offset 80 although the download says 0.
    ResourcesLoader::MergeDownloadedRC([](uint32_t hash) { return hash == 5 || hash == 7; });
    const auto& rc = ResourcesLoader::rcDic();
    EXPECT_TRUE(rc.at(5).fromDownload);
    EXPECT_EQ(rc.at(5).dependencis, (std::vector<uint32_t>{6}));
    EXPECT_FALSE(rc.at(6).fromDownload) << "a bundle that was not downloaded keeps its built-in record";
    EXPECT_EQ(rc.at(6).offset, 80u);
    EXPECT_TRUE(rc.at(7).fromDownload);
}

} // namespace
} // namespace Framework
