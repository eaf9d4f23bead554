/*
 * Runs the folder, copy and save helpers on real files below one temporary root, which is made
 * anew for each test and removed afterwards. A failure is provoked by a plain file standing where
 * a folder is needed, and has to show both as a false result and as a line in the captured log.
 */
#include "../../engine/core/LogCapture.h"

#include "framework/util/FileHelper.h"

#include "engine/core/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace Framework {
namespace {

namespace fs = std::filesystem;

class FileHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    static void Write(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the bytes are
        // written out before a helper reads the file.
        std::ofstream(file, std::ios::binary) << bytes;
    }

    fs::path root = fs::temp_directory_path() / ("vurovir-files-" + std::to_string(::getpid()));
    LogCapture log;
};

TEST_F(FileHelperTest, CreateOrClearDirLeavesAnEmptyFolderWhateverWasThere) {
    Write(root / "Res" / "1001", "bundle");
    Write(root / "Res" / "nested" / "deep", "more");
    ASSERT_TRUE(FileHelper::CreateOrClearDir(root / "Res"));
    EXPECT_TRUE(fs::is_directory(root / "Res"));
    EXPECT_TRUE(fs::is_empty(root / "Res"));

    // The parent doesn't exist either, so the whole chain of folders has to be made.
    ASSERT_TRUE(FileHelper::CreateOrClearDir(root / "missing" / "TEMP"));
    EXPECT_TRUE(fs::is_directory(root / "missing" / "TEMP"));

    // Nothing can be created below a plain file, whatever rights the test process has, which makes
    // this failure dependable.
    Write(root / "file", "in the way");
    EXPECT_FALSE(FileHelper::CreateOrClearDir(root / "file" / "below"));
    EXPECT_TRUE(log.Contains("error: can not clear folder"));
}

TEST_F(FileHelperTest, CopyFileMakesTheFolderAndReplacesWhatIsThere) {
    Write(root / "TEMP" / "1001", "new bundle");
    ASSERT_TRUE(FileHelper::CopyFile(root / "TEMP" / "1001", root / "Res" / "1001"));
    EXPECT_EQ(engine::ReadWholeFile(root / "Res" / "1001"), "new bundle");
    EXPECT_EQ(engine::ReadWholeFile(root / "TEMP" / "1001"), "new bundle") << "a copy, not a move";

    Write(root / "TEMP" / "1001", "newer");
    ASSERT_TRUE(FileHelper::CopyFile(root / "TEMP" / "1001", root / "Res" / "1001"));
    EXPECT_EQ(engine::ReadWholeFile(root / "Res" / "1001"), "newer");

    // The source is missing here. The copy must fail without leaving an empty or partial target
    // behind.
    EXPECT_FALSE(FileHelper::CopyFile(root / "TEMP" / "2002", root / "Res" / "2002"));
    EXPECT_TRUE(log.Contains("error: can not copy"));
    EXPECT_FALSE(fs::exists(root / "Res" / "2002"));
}

TEST_F(FileHelperTest, SaveReplacesTheFileOrLogsWhyNot) {
    ASSERT_TRUE(FileHelper::Save(root / "download.bytes", "first"));
    ASSERT_TRUE(FileHelper::Save(root / "download.bytes", "second"));
    EXPECT_EQ(engine::ReadWholeFile(root / "download.bytes"), "second");

    Write(root / "file", "in the way");
    EXPECT_FALSE(FileHelper::Save(root / "file" / "download.bytes", "lost"));
    EXPECT_TRUE(log.Contains("error: can not save " + (root / "file" / "download.bytes").string()));
}

} // namespace
} // namespace Framework
