#include "app/DataFolderLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vurovir-lock-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "UserFiles");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Whether a copy of the game started now, as another process, would find the folder taken.
    bool TakenForAnotherCopy(const fs::path& folder) const {
        const pid_t child = ::fork();
        if (child == 0) {
            DataFolderLock lock;
            std::string error;
            ::_exit(lock.Lock(folder, error) == DataFolderLock::Result::InUse ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    fs::path folder_;
};

TEST_F(DataFolderLockTest, ASecondCopyOnTheFolderIsRefusedAndOneOnAnotherFolderIsNot) {
    DataFolderLock lock;
    std::string error;
    ASSERT_EQ(lock.Lock(folder_, error), DataFolderLock::Result::Locked) << error;
    EXPECT_TRUE(TakenForAnotherCopy(folder_));
    // Even from the same process: the lock belongs to the open file, not to the process.
    DataFolderLock second;
    EXPECT_EQ(second.Lock(folder_, error), DataFolderLock::Result::InUse);

    fs::create_directories(folder_ / "other");
    EXPECT_FALSE(TakenForAnotherCopy(folder_ / "other"));
    // Outside what the data wipe empties.
    EXPECT_TRUE(fs::exists(folder_ / DataFolderLock::kFileName));
    EXPECT_TRUE(fs::is_empty(folder_ / "UserFiles"));
}

// Every file of a folder and its bytes, by path.
std::map<fs::path, std::string> Contents(const fs::path& folder) {
    std::map<fs::path, std::string> contents;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        contents[entry.path()] = entry.is_regular_file()
                                     ? std::string(std::istreambuf_iterator<char>(in), {})
                                     : std::string("<folder>");
    }
    return contents;
}

// Runs the game program, headless and for one frame, on the data folder; its exit code.
int RunTheGame(const fs::path& folder) {
    const std::string program = (fs::canonical("/proc/self/exe").parent_path() / "vurovir").string();
    const std::string dataDir = folder.string();
    const pid_t child = ::fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDERR_FILENO);
        ::execl(program.c_str(), program.c_str(), "--headless", "--frames", "1", "--data-dir", dataDir.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The copy that holds the folder keeps writing its log and its files; one refused must not have touched
// any of them, not even to open the log it would have written.
TEST_F(DataFolderLockTest, ARefusedSecondCopyLeavesEveryFileOfTheRunningCopyAsItWas) {
    DataFolderLock lock;
    std::string error;
    ASSERT_EQ(lock.Lock(folder_, error), DataFolderLock::Result::Locked) << error;
    {
        std::ofstream log(folder_ / "Player.log", std::ios::binary);
        for (int line = 0; line < 31; ++line) {
            log << "[info] line " << line << " of the running copy\n";
        }
        std::ofstream(folder_ / "prefs.json", std::ios::binary) << "{}";
        std::ofstream(folder_ / "UserFiles" / "USER_INFO.bytes", std::ios::binary) << "saved";
    }
    const std::map<fs::path, std::string> before = Contents(folder_);

    EXPECT_EQ(RunTheGame(folder_), DataFolderLock::kExitCodeFolderInUse);
    EXPECT_EQ(Contents(folder_), before);
}

// However a copy ends, the system lets go of its lock, so the next start is never blocked.
TEST_F(DataFolderLockTest, AKilledCopyLeavesTheFolderFree) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t copy = ::fork();
    if (copy == 0) {
        DataFolderLock lock;
        std::string error;
        const char locked = lock.Lock(folder_, error) == DataFolderLock::Result::Locked ? 'y' : 'n';
        (void)!::write(ready[1], &locked, 1);
        for (;;) {
            ::pause();
        }
    }
    char locked = 0;
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(locked, 'y');
    EXPECT_TRUE(TakenForAnotherCopy(folder_));

    ::kill(copy, SIGKILL);
    ::waitpid(copy, nullptr, 0);
    DataFolderLock next;
    std::string error;
    EXPECT_EQ(next.Lock(folder_, error), DataFolderLock::Result::Locked) << error;
}

// A folder the game may not write still runs, since no copy can store anything there.
TEST_F(DataFolderLockTest, ALockFileThatCannotBeMadeIsAFailureWithItsReason) {
    DataFolderLock lock;
    std::string error;
    EXPECT_EQ(lock.Lock(folder_ / "missing", error), DataFolderLock::Result::Failed);
    EXPECT_NE(error.find("vurovir.lock"), std::string::npos) << error;
}

} // namespace
