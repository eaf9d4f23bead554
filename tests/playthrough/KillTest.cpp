#include "PlaythroughFixture.h"
#include "KilledGame.h"
#include "SaveFolderWatch.h"

#include "data/docs/LoadSaveSystem.h"
#include "game/home/HomeMgr.h"

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace Zor {
namespace {

namespace fs = std::filesystem;

// A player who keeps playing until the process is killed: the consent dialog, then fight after fight
// with a landing at home between them, every one of which saves the player's documents.
class KillTarget : public PlaythroughFixture {
protected:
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
    static std::vector<KilledGame> PlayAndKill(const std::vector<KilledGame::Moment>& moments) {
        std::vector<KilledGame> games;
        games.reserve(moments.size());
        size_t next = 0;
        for (;;) {
            size_t running = 0;
            for (KilledGame& game : games) {
                running += game.Watch() ? 1 : 0;
            }
            if (running < kAtOnce && next < moments.size()) {
                games.emplace_back(moments[next++], "KillTarget.DISABLED_PlaysUntilKilled");
                ++running;
            }
            if (running == 0) {
                return games;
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
    // at that moment; and so does each backup the kill left, which a load falls back on.
    void ExpectEverySeenStateWhole(const KilledGame& game, const std::string& when) {
        for (const auto& [name, states] : game.watch.seen()) {
            for (size_t state = 0; state < states.size(); ++state) {
                ExpectWhole(name, states[state], " in state " + std::to_string(state) + " of " + name + " seen" + when);
            }
        }
        for (const SaveFolderWatch::Document& document : SaveFolderWatch::Documents()) {
            const fs::path backup = game.folder / "UserFiles" / "default" / (document.name + ".bytes.bak");
            if (const std::optional<std::string> bytes = engine::ReadWholeFile(backup)) {
                ExpectWhole(document.name, *bytes, " in its backup" + when);
            }
        }
    }

    // The next start of the game on the folder: it runs without an error line and ends well.
    static void StartAgain(const fs::path& folder, const std::string& when) {
        // The time server at a closed port of this machine, as in every test run: nothing leaves it.
        std::ofstream(folder / "settings.json") << R"({"timeServer": "127.0.0.1", "timeServerPort": 9})";
        const fs::path errors = folder / "next-start.err";
        const pid_t child = KilledGame::Run({(KilledGame::ThisProgram().parent_path() / "vurovir").string(),
                                             "--headless", "--frames", "600", "--data-dir", folder.string()},
                                            errors);
        ASSERT_GT(child, 0);
        EXPECT_EQ(KilledGame::Wait(child), 0) << "the next start failed " << when;
        std::ifstream log(errors);
        int lines = 0;
        for (std::string line; std::getline(log, line); ++lines) {
            EXPECT_FALSE(line.starts_with("[error]") && !FromClosedTimeServer(line)) << line << when;
        }
        EXPECT_GT(lines, 0) << "the next start wrote no log " << when;
    }

    std::vector<std::string> complaints_;

private:
    // The bytes, as the only file of a data folder, load as one whole document.
    void ExpectWhole(const std::string& name, const std::string& bytes, const std::string& when) {
        const fs::path scratch = fs::temp_directory_path() / ("vurovir-kill-whole-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "UserFiles" / "default");
        std::ofstream(scratch / "UserFiles" / "default" / (name + ".bytes"), std::ios::binary) << bytes;
        LoadFrom(scratch, when);
        fs::remove_all(scratch);
    }

    // The documents of the data folder as the game loads them, each of which must come from its own
    // file, whole: the file holds exactly one saved document, never the start of one.
    Loaded LoadFrom(const fs::path& folder, const std::string& when) {
        EXPECT_TRUE(engine::Application::Init(KilledGame::ThisProgram(), folder));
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
    std::vector<KilledGame::Moment> moments(kKills);
    for (size_t kill = 0; kill < moments.size(); ++kill) {
        moments[kill].writesSeen = engine::Random::Range(1, kMostWritesBeforeAKill);
        moments[kill].duringASave = kill % 2 == 0;
        moments[kill].delayMicros = engine::Random::Range(0, 3000);
    }
    std::vector<KilledGame> games = PlayAndKill(moments);
    std::string report = "seed " + std::to_string(kSeed) + "\n";
    for (size_t kill = 0; kill < games.size(); ++kill) {
        const KilledGame& game = games[kill];
        const std::string when = " after kill " + std::to_string(kill) + " of seed " + std::to_string(kSeed) +
                                 ", " + game.moment.Describe();
        EXPECT_FALSE(game.endedByItself) << "the game ended by itself, see " << game.output << when;
        const SaveFolderWatch::Ending ending = game.watch.Judge();
        report += "kill " + std::to_string(kill) + ": " + game.moment.Describe() + ", " +
                  std::to_string(game.watch.writes()) + " writes seen" +
                  (ending.temporaryLeft ? ", a save cut short" : "") + ", " + std::to_string(ending.savedSince) +
                  " documents saved since last seen, killed after " +
                  std::to_string(game.killedAfterMs) + " ms\n";
        for (const std::string& fault : ending.faults) {
            ADD_FAILURE() << fault << when;
        }
        ExpectEverySeenStateWhole(game, when);
        const Loaded afterKill = LoadEvery(game.folder, when);
        StartAgain(game.folder, when);
        const Loaded afterStart = LoadEvery(game.folder, when);
        for (const std::string& fault : SaveFolderWatch::Losses(afterKill, afterStart)) {
            ADD_FAILURE() << "the next start lost " << fault << when;
        }
        if (!HasFailure()) {
            fs::remove_all(game.folder);
            fs::remove(game.output);
        }
    }
    std::printf("%s", report.c_str());
    RecordProperty("kill_moments", report);
}

} // namespace
} // namespace Zor
