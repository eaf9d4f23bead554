/*
 * Runs WriteFileAtomically and ReadWholeFile against real files in a temporary folder made for the
 * test. The fixture empties the folder before a test and removes it afterwards. Tests plant files
 * by hand, make a save or some reads, then look at what came back and what the folder still holds.
 */
#include "engine/core/AtomicFile.h"
#include "tests/engine/FifoInPlace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep test programs that run side by side out of one
        // another's folders.
        folder_ =
            fs::temp_directory_path() / ("vurovir-atomic-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Write(const std::string& name, const std::string& text = "left over") {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

    fs::path folder_;
    fs::path file_ = "prefs.json";
};

TEST_F(AtomicFileTest, ASaveRemovesTheTemporaryFilesOfCutShortSavesOfThatFileOnly) {
    // Six letters or digits after "prefs.json." mark a temporary file; XXXXXX fits as well, X
    // being a letter.
    const std::vector<std::string> temporaries = {"prefs.json.a1B2c3", "prefs.json.XXXXXX",
                                                  "prefs.json.000000"};
    // Near misses. "broken" has six letters and would fit the pattern, yet it names a file kept
    // aside and has to stay. The rest have five or seven characters, a hyphen, no dot before the
    // ending, another file's name or something after the ending.
    const std::vector<std::string> others = {
        "prefs.json.broken", "prefs.json.a1B2c",  "prefs.json.a1B2c3d",    "prefs.json.a1B-c3",
        "prefs.jsonXa1B2c3", "other.json.a1B2c3", "prefs.json.a1B2c3.bak",
    };
    for (const std::string& name : temporaries) {
        Write(name);
    }
    for (const std::string& name : others) {
        Write(name);
    }
    // These three names fit the pattern, so it is their type that spares them. The link points to
    // a regular file, so a check that followed it would take it for one.
    fs::create_directory(folder_ / "prefs.json.F0ld3r");
    fs::create_symlink("other.json.a1B2c3", folder_ / "prefs.json.L1nk3d");
    FifoInPlace fifo(folder_ / "prefs.json.F1f0F1");
    ASSERT_TRUE(fifo.made());

    std::string error;
    ASSERT_TRUE(WriteFileAtomically(folder_ / file_, "saved", &error)) << error;

    EXPECT_EQ(ReadWholeFile(folder_ / file_), "saved");
    for (const std::string& name : temporaries) {
        EXPECT_FALSE(fs::exists(folder_ / name)) << name;
    }
    for (const std::string& name : others) {
        EXPECT_EQ(ReadWholeFile(folder_ / name), "left over") << name;
    }
    EXPECT_TRUE(fs::is_directory(folder_ / "prefs.json.F0ld3r"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "prefs.json.L1nk3d"));
    EXPECT_TRUE(FifoInPlace::IsFifo(folder_ / "prefs.json.F1f0F1"));
}

TEST_F(AtomicFileTest, ATemporaryFileAnotherSaveIsStillWritingIsLeftAlone) {
    Write("prefs.json.Busy01", "half");
    // A flock lock belongs to the open file description, not to the process, so a save in this
    // same process that opens the file afresh still finds it locked.
    const int writing = ::open((folder_ / "prefs.json.Busy01").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(writing, 0);
    ASSERT_EQ(::flock(writing, LOCK_EX | LOCK_NB), 0);

    // A null error pointer is accepted.
    EXPECT_TRUE(WriteFileAtomically(folder_ / file_, "saved", nullptr));

    EXPECT_EQ(ReadWholeFile(folder_ / "prefs.json.Busy01"), "half");
    ::close(writing);
}

TEST_F(AtomicFileTest, OnlyRegularFilesAreRead) {
    fs::create_directory(folder_ / "folder");
    FifoInPlace fifo(folder_ / "fifo");
    ASSERT_TRUE(fifo.made());
    Write("file", "bytes");
    fs::create_symlink("file", folder_ / "link");

    std::string error;
    EXPECT_EQ(ReadWholeFile(folder_ / "fifo", &error), std::nullopt);
    EXPECT_EQ(error, (folder_ / "fifo").string() + " is not a regular file");
    EXPECT_EQ(ReadWholeFile(folder_ / "folder", &error), std::nullopt);
    EXPECT_EQ(error, (folder_ / "folder").string() + " is not a regular file");
    EXPECT_EQ(ReadWholeFile(folder_ / "missing", &error), std::nullopt);
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    // Reading follows a link, while the clearing up after a save leaves links alone.
    EXPECT_EQ(ReadWholeFile(folder_ / "link"), "bytes") << "a link to a file reads as the file";
}

} // namespace
} // namespace engine
