/*
 * Exercises the process-wide Preferences store through its static calls: typed reads, saves made
 * by the setters, reloading, and recovery from a file that cannot be used. The fixture begins with
 * a load of a file that does not exist yet, and a later load of the same path plays the part of a
 * restart. A log listener gathers error lines, because that is where the reason for a failed load
 * or save turns up.
 */
#include "engine/core/Preferences.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "tests/engine/FifoInPlace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A file that cannot be read gives "" like an empty one, so comparing with text that is not empty
// also proves the file was there.
std::string ReadText(const fs::path& path) {
    return ReadWholeFile(path).value_or("");
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ =
            fs::temp_directory_path() / ("vurovir-prefs-" + std::to_string(::getpid()) + "-" + test->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "prefs.json";
        // Added before the first load, so an error from that load is caught too. Listeners still
        // get their lines while the log is quiet; the error counts below depend on it.
        listener_ = Log::AddListener([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) {
                errors_.emplace_back(text);
            }
        });
        Log::SetQuiet(true);
        // A missing file counts as a good, empty start. The load also drops what the previous test
        // left in the shared store and makes file_ the target of later saves.
        ASSERT_TRUE(Preferences::Load(file_));
    }

    void TearDown() override {
        Log::SetQuiet(false);
        // The listener holds this, so it has to go before the fixture does.
        Log::RemoveListener(listener_);
        fs::remove_all(folder_);
    }

    fs::path folder_;
    fs::path file_;
    int listener_ = 0;
    std::vector<std::string> errors_;
};

TEST_F(PreferencesTest, ValuesAreTypedAndMissingKeysGiveDefaults) {
    Preferences::SetInt("level", 7);
    Preferences::SetFloat("volume", 0.25f);
    Preferences::SetString("name", "Zor");

    EXPECT_EQ(Preferences::GetInt("level"), 7);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("name"), "Zor");

    // Read as another type, or missing: the default.
    EXPECT_EQ(Preferences::GetString("level", "none"), "none");
    // Numbers are not converted: the int 7 read as a float gives the default -1, not 7.
    EXPECT_EQ(Preferences::GetFloat("level", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
    EXPECT_EQ(Preferences::GetInt("name", -1), -1);
    EXPECT_EQ(Preferences::GetInt("missing"), 0);
    EXPECT_EQ(Preferences::GetFloat("missing"), 0.0f);
    EXPECT_EQ(Preferences::GetString("missing"), "");
    EXPECT_EQ(Preferences::GetString("missing", "fallback"), "fallback");

    // Setting a key with another type replaces it.
    Preferences::SetString("level", "seven");
    EXPECT_EQ(Preferences::GetInt("level", -1), -1);
    EXPECT_EQ(Preferences::GetString("level"), "seven");
}

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    // 0.1 has no exact binary form, so the value comes back equal only if it is written with
    // enough digits; nine significant ones are enough for a float.
    const float awkwardFloat = 0.1f;
    Preferences::SetInt("min", std::numeric_limits<int>::min());
    Preferences::SetInt("max", std::numeric_limits<int>::max());
    Preferences::SetFloat("tiny", awkwardFloat);
    Preferences::SetFloat("whole", 3.0f);
    Preferences::SetString("text", "\xe4\xbd\xa0\xe5\xa5\xbd \"quoted\"\n\ttab");
    Preferences::SetString("empty", "");

    ASSERT_TRUE(Preferences::Load(file_));

    EXPECT_EQ(Preferences::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(Preferences::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(Preferences::GetFloat("tiny"), awkwardFloat);
    EXPECT_EQ(Preferences::GetFloat("whole"), 3.0f);
    // A whole float keeps its type in the file: 3.0 must not return as the int 3.
    EXPECT_EQ(Preferences::GetInt("whole", -1), -1);
    EXPECT_EQ(Preferences::GetString("text"), "\xe4\xbd\xa0\xe5\xa5\xbd \"quoted\"\n\ttab");
    // GetString gives "" for a missing key as well, so only HasKey can show that the empty string
    // was stored.
    EXPECT_TRUE(Preferences::HasKey("empty"));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PreferencesTest, DeletionsSurviveARestart) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::DeleteKey("a");
    // Deleting a key that was not set does nothing to the others.
    Preferences::DeleteKey("never-set");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));

    ASSERT_TRUE(Preferences::Load(file_));
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetInt("b"), 2);

    Preferences::DeleteAll();
    ASSERT_TRUE(Preferences::Load(file_));
    EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, WritesLeaveOnlyThePreferencesFile) {
    for (int i = 0; i < 20; ++i) {
        // Each pass saves, so a temporary file left by one of the twenty would be listed beside
        // prefs.json.
        Preferences::SetInt("counter", i);
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        files.push_back(entry.path());
    }
    EXPECT_EQ(files, std::vector<fs::path>{file_});
}

TEST_F(PreferencesTest, BrokenFileIsKeptAsideAndPreferencesStartEmpty) {
    // From text that is not JSON, through a wrong outer type and missing entries, to one bad
    // entry: an unknown type, a string for an int, 4294967296 (2^32, too big for an int), 1e300 (a
    // float ends near 3.4e38) and an entry that is no object. A single bad entry turns down the
    // whole file.
    const std::string cases[] = {
        "{ not json",
        "[1, 2, 3]",
        R"({"version": 1})",
        R"({"version": 1, "entries": {"a": {"type": "colour", "value": 1}}})",
        R"({"version": 1, "entries": {"a": {"type": "int", "value": "1"}}})",
        R"({"version": 1, "entries": {"a": {"type": "int", "value": 4294967296}}})",
        R"({"version": 1, "entries": {"a": {"type": "float", "value": 1e300}}})",
        R"({"version": 1, "entries": {"a": 5}})",
    };
    for (const std::string& contents : cases) {
        SCOPED_TRACE(contents);
        // Without this, the copy from the previous case could stand in for one that was not made.
        fs::remove(folder_ / "prefs.json.broken");
        errors_.clear();
        WriteText(file_, contents);

        EXPECT_FALSE(Preferences::Load(file_));

        EXPECT_FALSE(Preferences::HasKey("a"));
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(file_.string()), std::string::npos) << errors_[0];
        EXPECT_EQ(ReadText(folder_ / "prefs.json.broken"), contents);
        // The bad file is moved, not copied, which frees its path for the next save.
        EXPECT_FALSE(fs::exists(file_));
    }

    // A failed load still leaves file_ as the place to save to.
    Preferences::SetInt("fresh", 1);
    ASSERT_TRUE(Preferences::Load(file_));
    EXPECT_EQ(Preferences::GetInt("fresh"), 1);
}

TEST_F(PreferencesTest, SomethingElseThanAFileInItsPlaceIsKeptAsideAndPreferencesStartEmpty) {
    struct Case {
        const char* name;
        std::function<void()> make;
        // Looks for the mark of the very thing make put there, so an empty file under the
        // ".broken" name would not pass.
        std::function<bool(const fs::path&)> isIt;
    };
    // Lives outside the cases because make only fills it in; the FIFO's writer thread has to be
    // there while Load runs, or a plain open for reading would hang.
    std::unique_ptr<FifoInPlace> fifo;
    const Case cases[] = {
        {"FIFO", [&] { fifo = std::make_unique<FifoInPlace>(file_); }, &FifoInPlace::IsFifo},
        {"folder", [&] { fs::create_directories(file_ / "inside"); },
         [](const fs::path& path) { return fs::exists(path / "inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        c.make();
        errors_.clear();

        EXPECT_FALSE(Preferences::Load(file_));

        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(file_.string() + " is not a regular file"), std::string::npos)
            << errors_[0];
        EXPECT_TRUE(c.isIt(folder_ / "prefs.json.broken")) << "nothing the player owned is lost";
        Preferences::SetInt("fresh", 1);
        ASSERT_TRUE(Preferences::Load(file_));
        EXPECT_EQ(Preferences::GetInt("fresh"), 1);
        // Ends the writer thread before the next pass wipes the folder. It reaches the FIFO
        // through its descriptor, so the rename to ".broken" does not matter.
        fifo.reset();
    }
}

TEST_F(PreferencesTest, LoadingRemovesTheTemporaryFileOfASaveThatWasCutShort) {
    Preferences::SetInt("kept", 1);
    // Planted after the save, since a save clears such files too; this way it is the load that
    // removes it.
    WriteText(folder_ / "prefs.json.Kil1ed", "{\"version\": 1, \"ent");

    ASSERT_TRUE(Preferences::Load(file_));

    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.Kil1ed"));
    EXPECT_EQ(Preferences::GetInt("kept"), 1);
}

TEST_F(PreferencesTest, LoadReplacesWhatWasHeld) {
    Preferences::SetInt("here", 1);
    // other.json does not exist, so the load succeeds with nothing in it, and the old value must
    // not be merged in.
    ASSERT_TRUE(Preferences::Load(folder_ / "other.json"));
    EXPECT_FALSE(Preferences::HasKey("here"));
}

TEST_F(PreferencesTest, UnstorableValuesAreRefusedAndLaterSavesStillWork) {
    Preferences::SetString("name", "before");
    // Neither byte can occur in UTF-8, and "\xc3" below starts a two-byte character that lacks its
    // second byte. A refused value leaves the old one in place, here "before".
    Preferences::SetString("name", "\xff\xfe");
    Preferences::SetString("\xc3", "value");
    // JSON has no way to write NaN or infinity.
    Preferences::SetFloat("ratio", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetFloat("ratio", std::numeric_limits<float>::infinity());
    // Had a refused value stayed in memory, it could spoil this save and those after it.
    Preferences::SetInt("after", 2);

    ASSERT_TRUE(Preferences::Load(file_));
    EXPECT_EQ(Preferences::GetString("name"), "before");
    EXPECT_FALSE(Preferences::HasKey("\xc3"));
    EXPECT_FALSE(Preferences::HasKey("ratio"));
    EXPECT_EQ(Preferences::GetInt("after"), 2);
}

TEST_F(PreferencesTest, FailedSaveIsAnErrorLine) {
    // With its folder gone the save cannot succeed, and the log line is what tells of it.
    fs::remove_all(folder_);
    Preferences::SetInt("lost", 1);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(file_.string()), std::string::npos) << errors_[0];
}

} // namespace
} // namespace engine
