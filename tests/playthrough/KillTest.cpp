#include "PlaythroughFixture.h"
#include "SaveFolderWatch.h"

#include "data/docs/LoadSaveSystem.h"
#include "game/home/HomeMgr.h"

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <chrono>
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

// Starts the program with the arguments, its output going to the file; the child's process id.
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
        const int log = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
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

using Clock = std::chrono::steady_clock;

long MillisecondsSince(Clock::time_point start) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// A game played in a child process until the kill at its moment, and what its save folder went through.
class Victim {
public:
    // Long enough for the slowest build to reach the writes asked for; the check holds at any moment.
    static constexpr long kLongestPlayMs = 45000;
    // How long a kill while a save writes waits for one to show before it kills anyway.
    static constexpr long kLongestWaitForASaveMs = 3000;

    explicit Victim(const KillMoment& kill)
        : moment(kill),
          errors(fs::temp_directory_path() / ("vurovir-kill-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(Clock::now().time_since_epoch().count()) + ".log")),
          pid(Start({Self().string(), "--gtest_filter=KillTarget.DISABLED_PlaysUntilKilled",
                      "--gtest_also_run_disabled_tests"},
                     errors)),
          folder(fs::temp_directory_path() / ("vurovir-playthrough-" + std::to_string(pid))),
          watch(folder / "UserFiles" / "default"), started_(Clock::now()) {}

    // Looks at the save folder and kills the game when its moment has come; false once it is dead.
    bool Watch() {
        if (!alive_) {
            return false;
        }
        watch.Look();
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            endedByItself = true;
            alive_ = false;
            return false;
        }
        if (!due_ && watch.writes() >= moment.writesSeen) {
            due_ = Clock::now();
        }
        const long played = MillisecondsSince(started_);
        const bool now = !due_ ? played > kLongestPlayMs
                         : moment.duringASave
                             ? watch.SaveUnderWay() || MillisecondsSince(*due_) > kLongestWaitForASaveMs
                             : std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - *due_).count() >=
                                   moment.delayMicros;
        if (now) {
            ::kill(pid, SIGKILL);
            Wait(pid);
            killedAfterMs = played;
            alive_ = false;
        }
        return alive_;
    }

    const KillMoment moment;
    // What the child wrote.
    const fs::path errors;
    const pid_t pid;
    const fs::path folder;
    SaveFolderWatch watch;
    bool endedByItself = false;
    long killedAfterMs = 0;

private:
    const Clock::time_point started_;
    std::optional<Clock::time_point> due_;
    bool alive_ = true;
};

class KillTest : public ::testing::Test {
protected:
    static constexpr uint32_t kSeed = 31;
    static constexpr int kKills = 8;
    static constexpr int kMostWritesBeforeAKill = 20;
    static constexpr size_t kAtOnce = 4;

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

    // Plays a game in a child process for each moment, a few at a time, and kills each at its moment.
    std::vector<Victim> PlayAndKill(const std::vector<KillMoment>& moments) {
        std::vector<Victim> victims;
        size_t next = 0;
        for (;;) {
            size_t running = 0;
            for (Victim& victim : victims) {
                running += victim.Watch() ? 1 : 0;
            }
            if (running < kAtOnce && next < moments.size()) {
                victims.emplace_back(moments[next++]);
                ++running;
            }
            if (running == 0) {
                return victims;
            }
            ::usleep(100);
        }
    }

    using Loaded = std::map<std::string, std::unique_ptr<google::protobuf::Message>>;

    // Every document on disk reads back through the game's loading code, each from its own file and
    // whole. The folder is read from a copy, as loading may rewrite files.
    Loaded LoadEvery(const fs::path& folder, const std::string& when) {
        const fs::path copy = folder.string() + ".read";
        fs::remove_all(copy);
        fs::copy(folder, copy, fs::copy_options::recursive);
        Loaded loaded = LoadFrom(copy, when);
        fs::remove_all(copy);
        return loaded;
    }

    // Every state the watch saw a document file in reads back whole, as if the game had been killed
    // at that moment.
    void ExpectEverySeenStateWhole(const SaveFolderWatch& watch, const std::string& when) {
        const fs::path scratch = fs::temp_directory_path() / ("vurovir-kill-seen-" + std::to_string(::getpid()));
        for (const auto& [name, states] : watch.seen()) {
            for (size_t state = 0; state < states.size(); ++state) {
                fs::remove_all(scratch);
                fs::create_directories(scratch / "UserFiles" / "default");
                std::ofstream(scratch / "UserFiles" / "default" / (name + ".bytes"), std::ios::binary)
                    << states[state];
                LoadFrom(scratch, " in state " + std::to_string(state) + " of " + name + " seen" + when);
            }
        }
        fs::remove_all(scratch);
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
    // The documents of the data folder as the game loads them, each of which must come from its own
    // file, whole: the file holds exactly one saved document, never the start of one.
    Loaded LoadFrom(const fs::path& folder, const std::string& when) {
        EXPECT_TRUE(engine::Application::Init(Self(), folder));
        Framework::LoadSaveSystem::Setup();
        complaints_.clear();
        Loaded loaded;
        for (const SaveFolderWatch::Document& document : SaveFolderWatch::Documents()) {
            std::unique_ptr<google::protobuf::Message> message = document.make();
            EXPECT_TRUE(Framework::LoadSaveSystem::LoadMessage(*message, document.name)) << document.name << when;
            const std::optional<std::string> bytes =
                engine::ReadWholeFile(Framework::LoadSaveSystem::savePath() / (document.name + ".bytes"));
            if (bytes) {
                EXPECT_EQ(message->ByteSizeLong(), bytes->size())
                    << document.name << " is not one whole document" << when;
            }
            loaded[document.name] = std::move(message);
        }
        for (const std::string& complaint : complaints_) {
            ADD_FAILURE() << "loading said: " << complaint << when;
        }
        return loaded;
    }

    // The clock sync's two error lines for the closed port the test points it at.
    static bool FromClosedTimeServer(const std::string& line) {
        return line.find("NTPSynchronizer Exception!") != std::string::npos ||
               line.find("Failed<===") != std::string::npos;
    }

    int logId_ = 0;
};

TEST_F(KillTest, EveryDocumentIsTheOldOrTheNewAfterAKillAndTheNextStartKeepsIt) {
    engine::Random::InitState(kSeed);
    std::vector<KillMoment> moments(kKills);
    for (size_t kill = 0; kill < moments.size(); ++kill) {
        moments[kill].writesSeen = engine::Random::Range(1, kMostWritesBeforeAKill);
        moments[kill].duringASave = kill % 2 == 0;
        moments[kill].delayMicros = engine::Random::Range(0, 3000);
    }
    std::vector<Victim> victims = PlayAndKill(moments);
    std::string report = "seed " + std::to_string(kSeed) + "\n";
    for (size_t kill = 0; kill < victims.size(); ++kill) {
        Victim& victim = victims[kill];
        const std::string when = " after kill " + std::to_string(kill) + " of seed " + std::to_string(kSeed) +
                                 ", " + victim.moment.Describe();
        EXPECT_FALSE(victim.endedByItself) << "the game ended by itself, see " << victim.errors << when;
        const SaveFolderWatch::Ending ending = victim.watch.Judge();
        report += "kill " + std::to_string(kill) + ": " + victim.moment.Describe() + ", " +
                  std::to_string(victim.watch.writes()) + " writes seen" +
                  (ending.temporaryLeft ? ", a save cut short" : "") + ", " + std::to_string(ending.savedSince) +
                  " documents saved since last seen, killed after " +
                  std::to_string(victim.killedAfterMs) + " ms\n";
        for (const std::string& fault : ending.faults) {
            ADD_FAILURE() << fault << when;
        }
        ExpectEverySeenStateWhole(victim.watch, when);
        const Loaded afterKill = LoadEvery(victim.folder, when);
        StartAgain(victim.folder, when);
        const Loaded afterStart = LoadEvery(victim.folder, when);
        for (const std::string& fault : SaveFolderWatch::Losses(afterKill, afterStart)) {
            ADD_FAILURE() << "the next start lost " << fault << when;
        }
        if (!HasFailure()) {
            fs::remove_all(victim.folder);
            fs::remove(victim.errors);
        }
    }
    std::printf("%s", report.c_str());
    RecordProperty("kill_moments", report);
}

} // namespace
} // namespace Zor
