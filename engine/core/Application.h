#pragma once

#include "engine/net/Network.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Who the game is and where it keeps its files; Init runs first at start-up.
class Application {
public:
    static std::string_view productName() { return "VuroVir"; }
    static std::string_view identifier() { return "com.vurovir.game"; }
    static std::string_view version() { return "2.0.0"; }

    // Settles the data folder (the override, else the user's XDG data folder) and creates it; the
    // content folder sits beside the executable. Nothing in the folder is opened yet, so the program
    // can first make sure no other copy runs on it. Returns false, after an error line, when the data
    // folder cannot be created.
    static bool SettleDataFolder(const std::filesystem::path& executablePath,
                                 std::optional<std::filesystem::path> dataDirOverride);
    // Opens the player log in the settled data folder, replacing the log of the previous run.
    static void OpenPlayerLog();
    // Both of the above, for a program that shares its data folder with no other.
    static bool Init(const std::filesystem::path& executablePath,
                     std::optional<std::filesystem::path> dataDirOverride);

    // The writable per-user folder for saves, preferences and the log; empty before Init.
    static const std::filesystem::path& persistentDataPath();
    // The read-only content shipped with the game.
    static const std::filesystem::path& contentPath();
    static void SetContentPath(const std::filesystem::path& path);

    // Whether servers can be reached, and how (see Network::internetReachability).
    static NetworkReachability internetReachability() { return Network::internetReachability(); }

    // Asks the main loop to end after the current frame; safe from a signal handler.
    static void Quit();
    static bool isQuitRequested();
    static void ResetQuit();
};

} // namespace engine
