#include "PlaythroughFixture.h"
#include "SaveFolderWatch.h"

#include "data/docs/LoadSaveSystem.h"
#include "game/home/HomeMgr.h"

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Zor {
namespace {

namespace fs = std::filesystem;

// A player who keeps playing until the process is killed: the consent dialog, then fight after fight
// with a landing at home between them, every one of which saves the player's documents.
class KillTarget : public PlaythroughFixture {
protected:
    static constexpr glm::vec3 kBeyondTheEdge{0, 0, -80};
    static constexpr int kFrameCap = 60 * 60 * 30;
};

TEST_F(KillTarget, DISABLED_PlaysUntilKilled) {
    ASSERT_NE(Launch(), nullptr);
    for (int frame = 0; frame < kFrameCap; ++frame) {
        if (TapAt("UIPrivacy(Clone)/Bg/Agree") || (Shown(Framework::UIWin) && TapAt("UIWin(Clone)/Confirm"))) {
            continue;
        }
        if (Started(GameType::NormalFight)) {
            SteerTowards(NearestEnemy());
        } else if (Started(GameType::Home) && HomeMgr::instance && HomeMgr::instance->landingDone) {
            SteerTowards(kBeyondTheEdge);
        } else {
            ReleaseKeys();
        }
        Play();
    }
}

// The program's own path; the killed player and the next start are both run from beside it.
fs::path Self() {
    return fs::canonical("/proc/self/exe");
}

// The environment of a child: this one's, with the dummy video and sound drivers of a headless run.
std::vector<std::string> HeadlessEnvironment() {
    std::vector<std::string> variables{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** at = environ; *at; ++at) {
        const std::string variable = *at;
        if (!variable.starts_with("SDL_VIDEODRIVER=") && !variable.starts_with("SDL_AUDIODRIVER=")) {
            variables.push_back(variable);
        }
    }
    return variables;
}

// Starts the program with the arguments, its standard error going to the file (and its standard output
// nowhere); the child's process id.
pid_t Start(const std::vector<std::string>& arguments, const fs::path& errors) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const std::vector<std::string> variables = HeadlessEnvironment();
    std::vector<char*> envp;
    for (const std::string& variable : variables) {
        envp.push_back(const_cast<char*>(variable.c_str()));
    }
    envp.push_back(nullptr);
    const std::string errorFile = errors.string();
    const pid_t child = ::fork();
    if (child == 0) {
        // Only what is safe between fork and exec.
        const int quiet = ::open("/dev/null", O_WRONLY);
        const int log = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(log < 0 ? quiet : log, STDERR_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return child;
}

// How a child ended: its exit code, or 128 and the signal that ended it.
int Wait(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Where a kill lands: after so many document writes were seen, either at once when a save's temporary
// file shows (a kill while the save writes), or so many microseconds later.
struct KillMoment {
    int writesSeen = 0;
    bool duringASave = false;
    int delayMicros = 0;

    std::string Describe() const {
        std::string text = "after " + std::to_string(writesSeen) + " writes ";
        if (duringASave) {
            return text + "while a save writes";
        }
        return text + "+" + std::to_string(delayMicros) + " us";
    }
};

class KillTest : public ::testing::Test {
protected:
    static constexpr uint32_t kSeed = 31;
    static constexpr int kKills = 8;
    static constexpr int kMostWritesBeforeAKill = 60;
    // Long enough for the slowest build to reach the writes asked for; the check holds at any moment.
    static constexpr int kLongestWaitMs = 40000;

    void SetUp() override {
        logId_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info) {
                complaints_.emplace_back(text);
            }
        });
        engine::Log::SetQuiet(true);
    }
    void TearDown() override {
        engine::Log::RemoveListener(logId_);
        engine::Log::SetQuiet(false);
    }

    // Plays in a child until the moment, kills it there, and returns the writes seen on the way.
    SaveFolderWatch PlayAndKill(const KillMoment& moment, fs::path& folder, const fs::path& errors) {
        const pid_t child =
            Start({Self().string(), "--gtest_filter=KillTarget.DISABLED_PlaysUntilKilled",
                   "--gtest_also_run_disabled_tests"},
                  errors);
        EXPECT_GT(child, 0);
        folder = fs::temp_directory_path() / ("vurovir-playthrough-" + std::to_string(child));
        SaveFolderWatch watch(folder / "UserFiles" / "default");
        bool endedByItself = false;
        for (int waited = 0; waited < kLongestWaitMs * 10 && watch.writes() < moment.writesSeen; ++waited) {
            watch.Look();
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                endedByItself = true;
                break;
            }
            ::usleep(100);
        }
        if (moment.duringASave) {
            for (int waited = 0; !endedByItself && waited < 20000 && !watch.SaveUnderWay(); ++waited) {
                watch.Look();
            }
        } else {
            ::usleep(moment.delayMicros);
        }
        EXPECT_FALSE(endedByItself) << "the game ended by itself, see " << errors;
        if (!endedByItself) {
            ::kill(child, SIGKILL);
            Wait(child);
        }
        return watch;
    }

    // Every document on disk reads back through the game's loading code, each from its own file and
    // whole: the file holds exactly one saved document, never the start of one.
    using Loaded = std::map<std::string, std::unique_ptr<google::protobuf::Message>>;
    Loaded LoadEvery(const fs::path& folder, const std::string& when) {
        const fs::path copy = folder.string() + ".read";
        fs::remove_all(copy);
        fs::copy(folder, copy, fs::copy_options::recursive);
        EXPECT_TRUE(engine::Application::Init(Self(), copy));
        Framework::LoadSaveSystem::Setup();
        complaints_.clear();
        Loaded loaded;
        for (const SaveFolderWatch::Document& document : SaveFolderWatch::Documents()) {
            std::unique_ptr<google::protobuf::Message> message = document.make();
            EXPECT_TRUE(Framework::LoadSaveSystem::LoadMessage(*message, document.name)) << document.name << when;
            const std::optional<std::string> bytes =
                engine::ReadWholeFile(folder / "UserFiles" / "default" / (document.name + ".bytes"));
            if (bytes) {
                EXPECT_EQ(message->ByteSizeLong(), bytes->size())
                    << document.name << " is not one whole document " << when;
            }
            loaded[document.name] = std::move(message);
        }
        for (const std::string& complaint : complaints_) {
            ADD_FAILURE() << "loading said: " << complaint << when;
        }
        fs::remove_all(copy);
        return loaded;
    }

    // The next start of the game on the folder: it runs without an error line and ends well.
    static void StartAgain(const fs::path& folder, const std::string& when) {
        // The time server at a closed port of this machine, as in every test run: nothing leaves it.
        std::ofstream(folder / "settings.json") << R"({"timeServer": "127.0.0.1", "timeServerPort": 9})";
        const fs::path errors = folder / "next-start.err";
        const pid_t child = Start({(Self().parent_path() / "vurovir").string(), "--headless", "--frames", "600",
                                   "--data-dir", folder.string()},
                                  errors);
        ASSERT_GT(child, 0);
        EXPECT_EQ(Wait(child), 0) << "the next start failed " << when;
        std::ifstream log(errors);
        int lines = 0;
        for (std::string line; std::getline(log, line); ++lines) {
            EXPECT_FALSE(line.starts_with("[error]") && !FromClosedTimeServer(line)) << line << when;
        }
        EXPECT_GT(lines, 0) << "the next start wrote no log " << when;
    }

    std::vector<std::string> complaints_;

private:
    // The clock sync's two error lines for the closed port the test points it at.
    static bool FromClosedTimeServer(const std::string& line) {
        return line.find("NTPSynchronizer Exception!") != std::string::npos ||
               line.find("Failed<===") != std::string::npos;
    }

    int logId_ = 0;
};

TEST_F(KillTest, EveryDocumentIsTheOldOrTheNewAfterAKillAndTheNextStartKeepsIt) {
    engine::Random::InitState(kSeed);
    std::string moments;
    for (int kill = 0; kill < kKills; ++kill) {
        KillMoment moment;
        moment.writesSeen = engine::Random::Range(1, kMostWritesBeforeAKill);
        moment.duringASave = kill % 2 == 0;
        moment.delayMicros = engine::Random::Range(0, 3000);
        const std::string when = " after kill " + std::to_string(kill) + " of seed " + std::to_string(kSeed) +
                                 ", " + moment.Describe();
        fs::path folder;
        const fs::path errors = fs::temp_directory_path() / ("vurovir-kill-" + std::to_string(::getpid()) + ".err");
        const SaveFolderWatch watch = PlayAndKill(moment, folder, errors);
        const SaveFolderWatch::Ending ending = watch.Judge();
        moments += "kill " + std::to_string(kill) + ": " + moment.Describe() + ", " + std::to_string(watch.writes()) +
                   " writes seen" + (ending.temporaryLeft ? ", a save cut short" : "") + "\n";
        for (const std::string& fault : ending.faults) {
            ADD_FAILURE() << fault << when;
        }
        const Loaded afterKill = LoadEvery(folder, when);
        StartAgain(folder, when);
        const Loaded afterStart = LoadEvery(folder, when);
        for (const std::string& fault : SaveFolderWatch::Losses(afterKill, afterStart)) {
            ADD_FAILURE() << "the next start lost " << fault << when;
        }
        fs::remove_all(folder);
        fs::remove(errors);
    }
    std::printf("seed %u\n%s", kSeed, moments.c_str());
    RecordProperty("kill_moments", moments);
}

} // namespace
} // namespace Zor
