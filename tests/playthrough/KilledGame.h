#pragma once

#include "SaveFolderWatch.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Zor {

// A game played in a child process, a fresh start of this test program on the player's session,
// until it is killed at its moment; and what its save folder went through until then.
class KilledGame {
public:
    using Clock = std::chrono::steady_clock;

    // Where the kill lands: after so many document writes were seen, either at once when a save's
    // temporary file shows (a kill while the save writes), or so many microseconds later.
    struct Moment {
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

    // Long enough for the slowest build to reach the writes asked for; the checks hold at any moment.
    static constexpr long kLongestPlayMs = 45000;
    // How long a kill while a save writes waits for one to show before it kills anyway.
    static constexpr long kLongestWaitForASaveMs = 3000;

    // Starts the game of the test named, which plays until it is killed.
    KilledGame(const Moment& kill, const std::string& test)
        : moment(kill),
          output(std::filesystem::temp_directory_path() /
                 ("vurovir-kill-" + std::to_string(::getpid()) + "-" +
                  std::to_string(Clock::now().time_since_epoch().count()) + ".log")),
          pid(Run({ThisProgram().string(), "--gtest_filter=" + test, "--gtest_also_run_disabled_tests"}, output)),
          // The session's fixture names its data folder after its process.
          folder(std::filesystem::temp_directory_path() / ("vurovir-playthrough-" + std::to_string(pid))),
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
        if (Due()) {
            ::kill(pid, SIGKILL);
            Wait(pid);
            killedAfterMs = MillisecondsSince(started_);
            alive_ = false;
        }
        return alive_;
    }

    // This test program; the game program is beside it.
    static std::filesystem::path ThisProgram() { return std::filesystem::canonical("/proc/self/exe"); }

    // Starts the program with the arguments, headless, its output going to the file; the child's
    // process id.
    static pid_t Run(const std::vector<std::string>& arguments, const std::filesystem::path& outputFile) {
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
        const std::string file = outputFile.string();
        const pid_t child = ::fork();
        if (child == 0) {
            // Only what is safe between fork and exec.
            const int log = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        return child;
    }

    // How a child ended: its exit code, or 128 and the signal that ended it.
    static int Wait(pid_t child) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    const Moment moment;
    // What the game wrote to its output.
    const std::filesystem::path output;
    const pid_t pid;
    const std::filesystem::path folder;
    SaveFolderWatch watch;
    bool endedByItself = false;
    long killedAfterMs = 0;

private:
    static long MillisecondsSince(Clock::time_point start) {
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    }

    // The environment of a child: this one's, with the dummy video and sound drivers of a headless run,
    // and without this run's test settings (a shard of this run would leave out the game's test).
    static std::vector<std::string> HeadlessEnvironment() {
        std::vector<std::string> variables{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
        for (char** at = environ; *at; ++at) {
            const std::string variable = *at;
            if (!variable.starts_with("SDL_VIDEODRIVER=") && !variable.starts_with("SDL_AUDIODRIVER=") &&
                !variable.starts_with("GTEST_")) {
                variables.push_back(variable);
            }
        }
        return variables;
    }

    bool Due() const {
        if (!due_) {
            return MillisecondsSince(started_) > kLongestPlayMs;
        }
        if (moment.duringASave) {
            return watch.SaveUnderWay() || MillisecondsSince(*due_) > kLongestWaitForASaveMs;
        }
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - *due_).count() >=
               moment.delayMicros;
    }

    const Clock::time_point started_;
    std::optional<Clock::time_point> due_;
    bool alive_ = true;
};

} // namespace Zor
