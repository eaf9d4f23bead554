/*
 * Settles the process-wide data and content paths and holds the quit flag. SettleDataFolder fills
 * the shared state from the override or the environment, and OpenPlayerLog then reads the data
 * path from it, so the order matters; Init runs both and stops if the first fails. The quit flag
 * is separate from the paths and stays set until ResetQuit.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace engine {

namespace {

struct ApplicationState {
    std::filesystem::path persistentDataPath;
    std::filesystem::path contentPath;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// Kept out of State(), so Quit is a single atomic store and never triggers the first-use
// construction of a local static.
std::atomic<bool> quitRequested{false};

// HOME wins when set and not empty, then the password database entry of the real user; an empty
// path means neither is known.
std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        return home;
    }
    const passwd* entry = ::getpwuid(::getuid());
    if (entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return {};
}

std::filesystem::path UserDataFolder() {
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    if (xdgDataHome != nullptr && std::filesystem::path(xdgDataHome).is_absolute()) {
        return xdgDataHome;
    }
    // Also reached when XDG_DATA_HOME is relative: with "data" there and HOME=/home/u, the result
    // is /home/u/.local/share.
    std::filesystem::path home = HomeFolder();
    if (home.empty()) {
        return {};
    }
    return home / ".local" / "share";
}

std::filesystem::path ExecutableFolder(const std::filesystem::path& executablePath) {
    std::error_code ignored;
    std::filesystem::path executable = executablePath;
    // Without a path from the caller, Linux's link to the running binary is used instead.
    if (executable.empty()) {
        executable = std::filesystem::read_symlink("/proc/self/exe", ignored);
    }
    return std::filesystem::absolute(executable, ignored).parent_path();
}

} // namespace

bool Application::SettleDataFolder(const std::filesystem::path& executablePath,
                                   std::optional<std::filesystem::path> dataDirOverride) {
    ApplicationState& state = State();
    state.contentPath = ExecutableFolder(executablePath) / "content";

    if (dataDirOverride) {
        std::error_code ignored;
        // Made absolute now, so a later change of working directory does not move the folder. The
        // product name is not appended to an override.
        state.persistentDataPath = std::filesystem::absolute(*dataDirOverride, ignored);
    } else {
        std::filesystem::path userData = UserDataFolder();
        if (userData.empty()) {
            // Drops any folder that an earlier call settled.
            state.persistentDataPath.clear();
            Log::Error("Application: no data folder, neither XDG_DATA_HOME nor a home folder is known");
            return false;
        }
        state.persistentDataPath = userData / productName();
    }

    std::error_code error;
    std::filesystem::create_directories(state.persistentDataPath, error);
    // The error code decides, because create_directories also returns false for a folder that
    // already exists.
    if (error) {
        Log::Error("Application: cannot create the data folder " + state.persistentDataPath.string() + ": " +
                   error.message());
        return false;
    }
    return true;
}

// Needs a settled folder: with an empty path, the log name would be relative to the working
// directory.
void Application::OpenPlayerLog() {
    const std::filesystem::path& folder = State().persistentDataPath;
    Log::OpenFile(folder / "Player.log");
    Log::Info("Application: " + std::string(productName()) + " " + std::string(version()) + ", data in " +
              folder.string());
}

bool Application::Init(const std::filesystem::path& executablePath,
                       std::optional<std::filesystem::path> dataDirOverride) {
    if (!SettleDataFolder(executablePath, dataDirOverride)) {
        return false;
    }
    OpenPlayerLog();
    return true;
}

// The reference is to the live state, so a later SettleDataFolder changes what it shows.
const std::filesystem::path& Application::persistentDataPath() {
    return State().persistentDataPath;
}

const std::filesystem::path& Application::contentPath() {
    return State().contentPath;
}

void Application::SetContentPath(const std::filesystem::path& path) {
    State().contentPath = path;
}

void Application::Quit() {
    quitRequested.store(true);
}

bool Application::isQuitRequested() {
    return quitRequested.load();
}

void Application::ResetQuit() {
    quitRequested.store(false);
}

} // namespace engine
