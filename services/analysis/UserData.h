#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Zor {

// The analytics demonstration's sample user, kept in the data folder.
struct UserData {
    static constexpr const char* FILE_NAME = "userdata.txt";

    std::string userId;
    std::string registerTime;
    std::string registerChannel;
    std::string registerSource;
    std::string registerVersion;

    // The user in the file; an empty user when there is none, or (after an error line) when it
    // cannot be read.
    static UserData Load();
    // Replaces the file with the user; false, after a warning, when that failed.
    bool Save() const;
    // Deletes the file when it is there.
    static void Delete();
    static std::filesystem::path FilePath();
};

} // namespace Zor
