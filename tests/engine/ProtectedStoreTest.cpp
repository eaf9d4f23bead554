/*
 * Drives the process-wide ProtectedStore, which keeps strings encrypted in protected.bin, with its
 * key in protected.key beside it. Opening the same folder again stands for a restart. Between a
 * save and that opening, tests damage, remove or replace one of the two files, then check that the
 * unusable one was moved to a ".broken" name and that the store works on from empty. A listener
 * collects log lines, both to count errors and to show that the stored number did not get into
 * them.
 */
#include "engine/core/ProtectedStore.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "tests/engine/FifoInPlace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Eighteen digits are too many to turn up by chance in cipher text or a log line, so finding them
// means the value leaked.
const std::string kIdNumber = "110101199003074477";

std::string ReadBytes(const fs::path& path) {
    return ReadWholeFile(path).value_or("");
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ProtectedStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() /
                  ("vurovir-protected-" + std::to_string(::getpid()) + "-" + test->name());
        // The folder is removed and not made again, so Open has to succeed where there is none.
        fs::remove_all(folder_);
        dataFile_ = folder_ / "protected.bin";
        listener_ = Log::AddListener([this](LogLevel level, std::string_view text) {
            // Lines of every level are kept, since a value could slip into an information line as
            // easily as into an error.
            lines_.emplace_back(text);
            if (level == LogLevel::Error) {
                ++errors_;
            }
        });
        Log::SetQuiet(true);
        ASSERT_TRUE(ProtectedStore::Open(folder_));
    }

    void TearDown() override {
        // Runs after each test, so the tests need not check for leaks themselves.
        for (const std::string& line : lines_) {
            EXPECT_EQ(line.find(kIdNumber), std::string::npos) << "a value reached the log: " << line;
        }
        Log::SetQuiet(false);
        Log::RemoveListener(listener_);
        fs::remove_all(folder_);
    }

    fs::path folder_;
    fs::path dataFile_;
    int listener_ = 0;
    std::vector<std::string> lines_;
    int errors_ = 0;
};

TEST_F(ProtectedStoreTest, ValuesSurviveReopening) {
    ASSERT_TRUE(ProtectedStore::SetString("idNumber", kIdNumber));
    ASSERT_TRUE(ProtectedStore::SetString("realName", "\xe5\xbc\xa0\xe4\xb8\x89"));
    // The length is given because a bare literal would stop at the zero byte; the store has to go
    // by length as well.
    ASSERT_TRUE(ProtectedStore::SetString("binary", std::string("a\0b", 3)));
    ASSERT_TRUE(ProtectedStore::SetString("empty", ""));
    ASSERT_TRUE(ProtectedStore::SetString("gone", "x"));
    ASSERT_TRUE(ProtectedStore::DeleteKey("gone"));

    ASSERT_TRUE(ProtectedStore::Open(folder_));

    EXPECT_EQ(ProtectedStore::GetString("idNumber"), kIdNumber);
    EXPECT_EQ(ProtectedStore::GetString("realName"), "\xe5\xbc\xa0\xe4\xb8\x89");
    EXPECT_EQ(ProtectedStore::GetString("binary"), std::string("a\0b", 3));
    EXPECT_TRUE(ProtectedStore::HasKey("empty"));
    EXPECT_FALSE(ProtectedStore::HasKey("gone"));
    EXPECT_EQ(ProtectedStore::GetString("missing", "fallback"), "fallback");
    // Neither a normal reopening nor a read of a missing key is an error.
    EXPECT_EQ(errors_, 0);

    ASSERT_TRUE(ProtectedStore::DeleteAll());
    // Reopening shows that the deletion reached the file and not just memory.
    ASSERT_TRUE(ProtectedStore::Open(folder_));
    EXPECT_FALSE(ProtectedStore::HasKey("idNumber"));
}

TEST_F(ProtectedStoreTest, FileHoldsNoPlainText) {
    ASSERT_TRUE(ProtectedStore::SetString("idNumber", kIdNumber));
    std::string file = ReadBytes(dataFile_);
    // An empty file would pass both searches below.
    EXPECT_FALSE(file.empty());
    EXPECT_EQ(file.find(kIdNumber), std::string::npos);
    // Key names are hidden as well as values.
    EXPECT_EQ(file.find("idNumber"), std::string::npos);
}

// Reusing an IV under GCM would give the key stream away.
TEST_F(ProtectedStoreTest, EverySaveUsesAFreshIv) {
    ASSERT_TRUE(ProtectedStore::SetString("idNumber", kIdNumber));
    std::string first = ReadBytes(dataFile_);
    // The same key and value again: a store that skipped unchanged values would leave the file as
    // it was and fail below.
    ASSERT_TRUE(ProtectedStore::SetString("idNumber", kIdNumber));
    std::string second = ReadBytes(dataFile_);
    // Equal sizes rule out a difference that comes from more or less content.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(first, second);
}

TEST_F(ProtectedStoreTest, FilesAreReadableByTheOwnerOnly) {
    ASSERT_TRUE(ProtectedStore::SetString("idNumber", kIdNumber));
    for (const fs::path& path : {folder_ / "protected.key", dataFile_}) {
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0) << path;
        // The mask 0777 drops the file type and keeps the permissions; 0600 lets the owner read
        // and write and gives group and others nothing.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << path;
    }
    EXPECT_EQ(fs::file_size(folder_ / "protected.key"), 32u);
}

TEST_F(ProtectedStoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
    };
    // The flips change one bit each, in the middle, the tag at the end and the header at the
    // start, so the header is checked too. Ten bytes are fewer than a full 16-byte GCM tag alone.
    // An empty file counts as damaged, unlike a missing one, which opens as a new store.
    const Case cases[] = {
        {"flipped cipher text byte", [](std::string& bytes) { bytes[bytes.size() / 2] ^= 0x01; }},
        {"flipped tag byte", [](std::string& bytes) { bytes.back() ^= 0x80; }},
        {"flipped header byte", [](std::string& bytes) { bytes[0] ^= 0x20; }},
        {"truncated", [](std::string& bytes) { bytes.resize(bytes.size() - 1); }},
        {"too short", [](std::string& bytes) { bytes.resize(10); }},
        {"empty", [](std::string& bytes) { bytes.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From the second case on, this also shows that the store can save again after a failed
        // opening.
        ASSERT_TRUE(ProtectedStore::SetString("idNumber", kIdNumber));
        std::string bytes = ReadBytes(dataFile_);
        c.damage(bytes);
        WriteBytes(dataFile_, bytes);
        // Set back after the save, so the count below is that of Open alone.
        errors_ = 0;

        EXPECT_FALSE(ProtectedStore::Open(folder_));

        EXPECT_FALSE(ProtectedStore::HasKey("idNumber"));
        EXPECT_EQ(errors_, 1);
        // The copy from the case before is still there, so a newer broken file has to take its
        // place.
        EXPECT_EQ(ReadBytes(folder_ / "protected.bin.broken"), bytes);
        EXPECT_FALSE(fs::exists(dataFile_));
    }
}

TEST_F(ProtectedStoreTest, AnotherKeyCannotReadTheFile) {
    ASSERT_TRUE(ProtectedStore::SetString("idNumber", kIdNumber));
    // With no key file, Open makes a new key. The old data then fails its check under that key and
    // is treated like a damaged file.
    fs::remove(folder_ / "protected.key");

    EXPECT_FALSE(ProtectedStore::Open(folder_));

    EXPECT_FALSE(ProtectedStore::HasKey("idNumber"));
    EXPECT_EQ(errors_, 1);
    EXPECT_TRUE(fs::exists(folder_ / "protected.bin.broken"));
    ASSERT_TRUE(ProtectedStore::SetString("idNumber", "new"));
    ASSERT_TRUE(ProtectedStore::Open(folder_));
    EXPECT_EQ(ProtectedStore::GetString("idNumber"), "new");
}

TEST_F(ProtectedStoreTest, UnusableKeyFileIsKeptAsideAndReplaced) {
    ASSERT_TRUE(ProtectedStore::SetString("idNumber", kIdNumber));
    // Five bytes where 32 are needed: the key is moved aside and a new one made, which cannot read
    // the data saved under the old one.
    WriteBytes(folder_ / "protected.key", "short");

    EXPECT_FALSE(ProtectedStore::Open(folder_));

    EXPECT_EQ(ReadBytes(folder_ / "protected.key.broken"), "short");
    EXPECT_EQ(fs::file_size(folder_ / "protected.key"), 32u);
    EXPECT_FALSE(ProtectedStore::HasKey("idNumber"));
    EXPECT_TRUE(ProtectedStore::SetString("idNumber", kIdNumber));
}

TEST_F(ProtectedStoreTest, AFifoInPlaceOfAFileIsKeptAsideAndTheStoreStillWorks) {
    for (const char* name : {"protected.bin", "protected.key"}) {
        SCOPED_TRACE(name);
        fs::remove_all(folder_);
        // Wiping the folder leaves the FIFO as the one thing wrong in this pass, which is why a
        // single error is expected.
        fs::create_directories(folder_);
        const fs::path path = folder_ / name;
        FifoInPlace fifo(path);
        ASSERT_TRUE(fifo.made());
        lines_.clear();
        errors_ = 0;

        ProtectedStore::Open(folder_);

        EXPECT_EQ(errors_, 1);
        // The count does not say which line gives the reason, so lines of all levels are searched
        // for it.
        EXPECT_TRUE(std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) {
            return line.find(path.string() + " is not a regular file") != std::string::npos;
        }));
        EXPECT_TRUE(FifoInPlace::IsFifo(folder_ / (std::string(name) + ".broken")));
        // Saving and reopening need both files, so this works only if the FIFO's place was freed
        // for a regular file.
        ASSERT_TRUE(ProtectedStore::SetString("idNumber", kIdNumber));
        ASSERT_TRUE(ProtectedStore::Open(folder_));
        EXPECT_EQ(ProtectedStore::GetString("idNumber"), kIdNumber);
    }
}

TEST_F(ProtectedStoreTest, OpeningRemovesTheTemporaryFileOfASaveThatWasCutShort) {
    ASSERT_TRUE(ProtectedStore::SetString("idNumber", kIdNumber));
    // "Kil1ed" has the six letters and digits of a temporary name. It is planted after the save,
    // so it falls to Open to remove it.
    WriteBytes(folder_ / "protected.bin.Kil1ed", "VVP1");

    ASSERT_TRUE(ProtectedStore::Open(folder_));

    EXPECT_FALSE(fs::exists(folder_ / "protected.bin.Kil1ed"));
    EXPECT_EQ(ProtectedStore::GetString("idNumber"), kIdNumber);
}

TEST_F(ProtectedStoreTest, SavesLeaveNoTemporaryFiles) {
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(ProtectedStore::SetString("counter", std::to_string(i)));
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no set order. The exact comparison then shows that neither the
    // saves nor the making of the key left anything else behind.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"protected.bin", "protected.key"}));
}

} // namespace
} // namespace engine
