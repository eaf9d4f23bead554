/*
 * Checks that settings loaded from a file replace the defaults they name, and that unusable input
 * leaves the defaults standing. Tests write JSON into a temporary folder, load it and read the
 * values back. The fixture resets the settings and deletes the folder afterwards, as the loaded
 * values would otherwise carry over.
 */
#include "engine/core/Settings.h"
#include "tests/engine/FifoInPlace.h"
#include "tests/engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

using namespace engine;

namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("vurovir-settings-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        file = folder / "settings.json";
    }
    void TearDown() override {
        Settings::Reset();
        fs::remove_all(folder);
    }
    // The temporary stream closes at the end of the statement, so the text is on file before Load
    // reads it. Each call replaces the earlier content.
    void Write(const std::string& text) { std::ofstream(file) << text; }

    fs::path folder;
    fs::path file;
};

TEST_F(SettingsTest, FileOverridesDefaultsAndKeepsTheRest) {
    Write(R"({"timeServer": "127.0.0.1", "timeServerPort": 12345})");
    EXPECT_TRUE(Settings::Load(file));
    EXPECT_EQ(Settings::GetString(Settings::TimeServer), "127.0.0.1");
    EXPECT_EQ(Settings::GetInt(Settings::TimeServerPort), 12345);
    EXPECT_EQ(Settings::GetInt(Settings::TimeServerTimeoutMs), 3000);
}

TEST_F(SettingsTest, BadFilesAndBadMembersLeaveTheDefaults) {
    LogCapture log;
    // In turn: no JSON at all, an array where an object is needed, a string for an integer, and a
    // number above the 32-bit limit of 2147483647.
    for (const char* text :
         {"not json", R"([1, 2])", R"({"timeServerPort": "123"})", R"({"timeServerPort": 99999999999})"}) {
        Write(text);
        EXPECT_FALSE(Settings::Load(file)) << text;
        EXPECT_EQ(Settings::GetInt(Settings::TimeServerPort), 123) << text;
    }
    // A missing file counts as success, unlike a malformed one.
    EXPECT_TRUE(Settings::Load(folder / "missing.json"));
}

TEST_F(SettingsTest, AFifoInPlaceOfTheFileLeavesTheDefaults) {
    LogCapture log;
    FifoInPlace fifo(file);
    ASSERT_TRUE(fifo.made());

    // Opening a FIFO for reading normally waits for a writer, so a load that didn't turn it away
    // could hang here.
    EXPECT_FALSE(Settings::Load(file));

    EXPECT_TRUE(log.Contains(file.string() + " is not a regular file"));
    EXPECT_EQ(Settings::GetInt(Settings::TimeServerPort), 123);
    EXPECT_TRUE(FifoInPlace::IsFifo(file)) << "the file is only read, never moved";
}

TEST_F(SettingsTest, ValuesKeepTheTypeOfTheirDefault) {
    LogCapture log;
    // An integer given to a text setting must not take: the default text is still there
    // afterwards.
    Settings::SetInt(Settings::TimeServer, 5);
    EXPECT_EQ(Settings::GetString(Settings::TimeServer), "pool.ntp.org");
    EXPECT_EQ(Settings::GetString("noSuchSetting"), "");
    EXPECT_TRUE(log.Contains("noSuchSetting"));
}

} // namespace
