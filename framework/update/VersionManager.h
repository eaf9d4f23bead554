#pragma once

#include "framework/events/Callback.h"
#include "framework/update/DownloadProgress.h"
#include "framework/update/VersionConfig.h"
#include "framework/update/VersionFile.h"

#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Framework {

// The content hot update: compares the app's content and code versions with the update server's
// version configuration, downloads the bundles that changed and the new bundle index into "TEMP",
// moves them into "Res" once every one has arrived, and merges the downloaded index so later loads
// read the downloaded copies. Every check ends in exactly one call of the finished callback.
class VersionManager : public engine::Behaviour {
public:
    using ProgressCallback = Callback<const DownloadProgress&>;
    using FinishedCallback = Callback<bool>;

    // The content version built into the app.
    static inline std::string RES_VER = "200922.1";
    // The app's code version.
    static inline int32_t CODE_VER = 0;

    static constexpr std::string_view DOWNLOAD_UPDATE_FILE_NAME = "download.bytes";
    static constexpr std::string_view TEMP_DOWNLOAD_UPDATE_FILE_NAME = "download_temp.bytes";
    static constexpr std::string_view CODEVERSION_FILE = "code.bytes";
    static constexpr std::string_view VERSION_CONFIG = "versionConfig.json";
    // Downloads in flight at most.
    static constexpr int ALLOWED_DOWNLOAD_THREAD = 5;
    // Download passes repeated at most after the first.
    static constexpr int ALLOWED_RETRY_TIMES = 10;

    // Whether a name may become a file: the index "rc.bytes" or a decimal bundle hash without
    // leading zeros. Nothing else from the server ever touches the file system.
    static bool IsDownloadFileName(std::string_view name);

    void Awake() override;

    void SetDownloadRootPath(std::string path) { DOWNLOAD_ROOT = std::move(path); }
    void CheckVersionConfig(ProgressCallback progressCallback, FinishedCallback finishedCallback);
    bool CheckFileIsDownloaded(uint32_t hash) const;
    void LoadDownloadedRC();
    void ReLoadDownloadAssets();
    bool CompareCodeVersion(int cur, const VersionConfig& config) const;
    std::string GetUpdateFilePath(std::string_view version) const;
    std::string GetDownloadPath(std::string_view version) const;
    std::string GetFileTargetVersion(std::string_view name) const;

    // The update-file server's root address.
    std::string DOWNLOAD_ROOT;
    // Where the download in progress keeps what it has fetched.
    std::filesystem::path DOWNLOAD_TMP_PATH = "TEMP";

private:
    void CheckNewAppFirstLaunch();
    void OnVersionConfig(std::optional<std::string> text);
    // The entry to follow, or nothing (logged) when the configuration has no usable one.
    const VersionConfig* CompareVersionConfig(const std::map<std::string, VersionConfig>& configs);
    bool CompareResVersion(const std::string& current, const std::string& target) const;
    void CheckUpdateFile(std::optional<VersionFile> record);
    void OnUpdateFile(std::optional<std::vector<uint8_t>> bytes);
    std::vector<const VersionFileData*> GenerateWaitDownloadFiles() const;
    engine::Task DownloadFiles(std::deque<std::string> queue);
    engine::Task DownloadAsset(std::string name);
    void DownloadFinished(bool ok);
    // Moves what "TEMP" holds into "Res" and commits the target version; false, with the version
    // left uncommitted, when any of it fails.
    bool InstallDownloads();
    // The downloaded files waiting in "TEMP".
    std::vector<std::filesystem::path> TempDownloads() const;
    // Whether "Res" holds the bundle index the record's bundles need (none when it lists nothing).
    bool HasIndexFor(const VersionFile& record) const;
    void Finish(bool ok);

    std::optional<VersionFile> LoadDownloadedFile() const;
    std::optional<VersionFile> LoadTempDownloadedFile() const;
    bool SaveUpdateFile(const VersionFile& file) const;
    void SaveTmpUpdateFile(const VersionFile& file) const;
    void DeleteTempDownloadedFile() const;
    static std::optional<VersionFile> GenerateVersionFile(std::string_view bytes);
    static std::optional<int32_t> ReadCodeVersion(const std::filesystem::path& path);
    static void WriteNewCodeVersion(const std::filesystem::path& path, int32_t version);

    // The content version being fetched.
    std::string _targetVersion;
    // The stored record of downloaded files, "download.bytes".
    std::optional<VersionFile> _downloadedFile;
    // The target version's file list.
    VersionFile _newFile;
    // The record being built during the download, saved as "download_temp.bytes" after each file.
    VersionFile _tmpFile;
    ProgressCallback _progressCallback;
    // Cleared when called, so a check finishes once.
    FinishedCallback _finishedCallback;
    DownloadProgress _progressData;
    // Free download slots.
    int _downloadThread = 0;
    // Repeat passes left.
    int _retryTimes = 0;
    // Names whose download failed in the current pass.
    std::vector<std::string> failedFiles;
    // Names waiting for the first pass.
    std::deque<std::string> allFiles;
};

} // namespace Framework
