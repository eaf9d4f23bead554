#pragma once

#include <filesystem>
#include <string>

// Keeps a second copy of the game off the data folder a copy runs on, so the two never overwrite each
// other's saves: an operating-system lock on a file of the folder, beside "UserFiles" (which the data
// wipe empties), held for the whole run. The system lets go of it however the copy ends, so a killed
// copy never blocks the next start.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "vurovir.lock";
    // The exit code of a copy that finds its data folder taken.
    static constexpr int kExitCodeFolderInUse = 3;

    enum class Result {
        Locked,
        // Another copy holds the folder.
        InUse,
        // No lock could be taken, as on a read-only folder, where no copy can store anything anyway.
        Failed,
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the folder's lock, held until this object goes; the reason in error when it Failed.
    Result Lock(const std::filesystem::path& folder, std::string& error);

private:
    // The open lock file, -1 when none.
    int fd_ = -1;
};
