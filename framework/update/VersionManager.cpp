/*
 * Brings the downloaded content to the version the server names. A check runs as a chain of
 * callbacks and coroutines: fetch the version configuration, choose an entry, fetch that version's
 * file list, download what differs into "TEMP", then install it in "Res" and commit the record.
 * _downloadedFile is the committed record, _newFile the server's list and _tmpFile the progress
 * record that an interrupted run resumes from. Awake has to run first, since it sets the server
 * root and the temporary folder, and the outcomes of the chain are reported through Finish.
 */
#include "framework/update/VersionManager.h"

#include "framework/net/HttpHelper.h"
#include "framework/resources/ResourcesLoader.h"
#include "framework/util/FileHelper.h"
#include "framework/util/StringHelper.h"

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/JsonInteger.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/task/Wait.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

namespace Framework {

namespace {

// The device's address is personal data: the log keeps enough of it to tell networks apart.
std::string MaskedAddress(const std::string& ip) {
    // Cuts after the last dot or colon, so only the final group is hidden. Text with neither
    // becomes "*", and empty text stays empty.
    const std::size_t last = ip.find_last_of(".:");
    if (last == std::string::npos) {
        return ip.empty() ? ip : "*";
    }
    return ip.substr(0, last + 1) + "*";
}

// Handed to each single request; the passes over failed files are counted separately in
// _retryTimes.
constexpr int kGetRetryTimes = 5;
// Seconds to wait before the failed files are tried again.
constexpr float kPassPause = 1.0f;
constexpr int kSelfIpFamily = 2;
constexpr const char* kPlatformFolder = "Android";

// Accepts only the plain decimal form of a 32-bit hash, so each hash has exactly one name: "42"
// and "0" pass, while "042", "+42", "42.tmp" and "4294967296" do not.
std::optional<uint32_t> ParseHashName(std::string_view name) {
    uint32_t hash = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), hash);
    bool decimal = !name.empty() && error == std::errc() && end == name.data() + name.size() &&
                   (name.size() == 1 || name.front() != '0');
    return decimal ? std::optional(hash) : std::nullopt;
}

// Members keep their defaults when missing; a member of the wrong type makes the entry unusable.
std::optional<VersionConfig> ParseEntry(const nlohmann::json& entry) {
    if (!entry.is_object()) {
        return std::nullopt;
    }
    VersionConfig config;
    // A null list counts as missing, but a single address that is not a string rejects the whole
    // entry.
    if (auto list = entry.find("whiteList"); list != entry.end() && !list->is_null()) {
        if (!list->is_array()) {
            return std::nullopt;
        }
        for (const nlohmann::json& address : *list) {
            if (!address.is_string()) {
                return std::nullopt;
            }
            config.whiteList.push_back(address.get<std::string>());
        }
    }
    auto resVersion = entry.find("resVersion");
    auto codeVersion = entry.find("codeVersion");
    auto updateAppForce = entry.find("updateAppForce");
    if ((resVersion != entry.end() && !resVersion->is_string()) ||
        (codeVersion != entry.end() && !engine::JsonInteger<int>(*codeVersion)) ||
        (updateAppForce != entry.end() && !updateAppForce->is_boolean())) {
        return std::nullopt;
    }
    config.resVersion = resVersion != entry.end() ? resVersion->get<std::string>() : "";
    config.codeVersion = codeVersion != entry.end() ? *engine::JsonInteger<int>(*codeVersion) : 0;
    config.updateAppForce = updateAppForce != entry.end() && updateAppForce->get<bool>();
    return config;
}

// Only the entries the check follows are read; whatever else the server's file carries (notes, entries
// for other tools) is left alone. An unusable entry is logged and left out.
std::optional<std::map<std::string, VersionConfig>> ParseVersionConfigs(const std::string& text) {
    // With exceptions turned off, broken JSON yields a discarded value, which is not an object and
    // so leaves by the same return.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        return std::nullopt;
    }
    std::map<std::string, VersionConfig> configs;
    for (const char* name : {"Online", "Debug"}) {
        auto entry = document.find(name);
        if (entry == document.end()) {
            continue;
        }
        if (std::optional<VersionConfig> config = ParseEntry(*entry)) {
            configs.emplace(name, std::move(*config));
        } else {
            engine::Log::Error(std::string("version config entry ") + name + " is unusable, left out");
        }
    }
    return configs;
}

} // namespace

// Used at both ends: it decides which names may be requested and which files in "TEMP" count as
// downloads to install.
bool VersionManager::IsDownloadFileName(std::string_view name) {
    return name == ResourcesLoader::RC_FILE || ParseHashName(name).has_value();
}

void VersionManager::Awake() {
    DOWNLOAD_ROOT = engine::Settings::GetString(engine::Settings::UpdateServerRoot);
    DOWNLOAD_TMP_PATH = engine::Application::persistentDataPath() / "TEMP";
    engine::Log::Info("Download tmp path is " + DOWNLOAD_TMP_PATH.string());
}

void VersionManager::CheckVersionConfig(ProgressCallback progressCallback,
                                        FinishedCallback finishedCallback) {
    // Comes before the request so that records left by another code version are gone before
    // OnVersionConfig reads them.
    CheckNewAppFirstLaunch();
    _progressCallback = std::move(progressCallback);
    _finishedCallback = std::move(finishedCallback);
    StartCoroutine(HttpHelper::Get(DOWNLOAD_ROOT + "/" + std::string(VERSION_CONFIG), kGetRetryTimes,
                                   HttpHelper::TextCallback(this, [this](std::optional<std::string> text) {
                                       OnVersionConfig(std::move(text));
                                   })));
}

void VersionManager::CheckNewAppFirstLaunch() {
    std::filesystem::path res = ResourcesLoader::DOWNLOAD_PATH();
    // A missing or malformed file reads as nothing, which equals no code version, so a first
    // launch clears the folders too.
    if (ReadCodeVersion(res / CODEVERSION_FILE) == CODE_VER) {
        return;
    }
    engine::Log::Info("clear cache because of new version!!");
    std::error_code ignored;
    std::filesystem::remove_all(DOWNLOAD_TMP_PATH, ignored);
    // The code version file lies inside the folder being cleared, so it is written afterwards. If
    // clearing fails it is not written, and the next check tries again.
    if (FileHelper::CreateOrClearDir(res)) {
        WriteNewCodeVersion(res / CODEVERSION_FILE, CODE_VER);
    }
}

void VersionManager::OnVersionConfig(std::optional<std::string> text) {
    if (!text || text->empty()) {
        engine::Log::Error("Download version config failed");
        Finish(false);
        return;
    }
    std::optional<std::map<std::string, VersionConfig>> configs = ParseVersionConfigs(*text);
    if (!configs) {
        engine::Log::Error(" downloaded version config is null");
        Finish(false);
        return;
    }
    // Besides choosing the entry, this loads _downloadedFile, which the version comparison below
    // needs. The returned pointer leads into configs, which must therefore outlive it.
    const VersionConfig* config = CompareVersionConfig(*configs);
    if (!config) {
        Finish(false);
        return;
    }
    if (CompareCodeVersion(CODE_VER, *config)) {
        engine::Log::Warning("a new app is needed for content version " + engine::Log::OutsideText(config->resVersion));
        Finish(false);
        return;
    }
    // Without a committed record the app still has the content version it was built with.
    const std::string current = _downloadedFile ? _downloadedFile->resVersion : RES_VER;
    if (CompareResVersion(current, config->resVersion)) {
        if (!_downloadedFile || HasIndexFor(*_downloadedFile)) {
            ReLoadDownloadAssets();
            Finish(true);
            return;
        }
        // A version committed without its index (older builds could leave one) is repaired, not trusted.
        engine::Log::Warning("the bundle index of content version " + engine::Log::OutsideText(current) +
                             " is missing; fetching it again");
    }
    _targetVersion = config->resVersion;
    // A readable progress record means an earlier run was cut short, and its files in "TEMP" can
    // be used. Without one nothing tells which versions those files belong to, so they are deleted
    // and the work starts from the committed record.
    std::optional<VersionFile> record = LoadTempDownloadedFile();
    if (!record) {
        std::error_code ignored;
        std::filesystem::remove_all(DOWNLOAD_TMP_PATH, ignored);
        record = LoadDownloadedFile();
    }
    CheckUpdateFile(std::move(record));
}

const VersionConfig*
VersionManager::CompareVersionConfig(const std::map<std::string, VersionConfig>& configs) {
    // Loaded before the entry is chosen, so it is current for either result.
    _downloadedFile = LoadDownloadedFile();
    if (auto debug = configs.find("Debug"); debug != configs.end()) {
        std::string ip = HttpHelper::GetSelfIP(kSelfIpFamily);
        engine::Log::Info("self ip is " + engine::Log::OutsideText(MaskedAddress(ip)));
        const std::vector<std::string>& whiteList = debug->second.whiteList;
        // The Debug entry applies when the device's address is known and matches a listed one
        // exactly; otherwise the choice falls through to Online.
        if (!ip.empty() && std::find(whiteList.begin(), whiteList.end(), ip) != whiteList.end()) {
            return &debug->second;
        }
    }
    auto online = configs.find("Online");
    if (online == configs.end()) {
        engine::Log::Error("version config has no Online entry");
        return nullptr;
    }
    engine::Log::Info("=======  use online config ===== ");
    return &online->second;
}

// With code version 3, an entry for 4 stops the check only if it forces an app update; without
// that flag the content update goes ahead.
bool VersionManager::CompareCodeVersion(int cur, const VersionConfig& config) const {
    return cur != config.codeVersion && config.updateAppForce;
}

// Versions are compared as text with no notion of newer, so going from "1.2" back to "1.1" is an
// update like any other.
bool VersionManager::CompareResVersion(const std::string& current, const std::string& target) const {
    return current == target;
}

void VersionManager::CheckUpdateFile(std::optional<VersionFile> record) {
    if (record) {
        _tmpFile = std::move(*record);
    } else {
        // An empty record makes every file on the server's list count as missing.
        _tmpFile = VersionFile();
        _tmpFile.SetResVersion(RES_VER);
    }
    StartCoroutine(
        HttpHelper::Get(GetUpdateFilePath(_targetVersion), kGetRetryTimes,
                        HttpHelper::BytesCallback(this, [this](std::optional<HttpHelper::Bytes> bytes) {
                            OnUpdateFile(std::move(bytes));
                        })));
}

void VersionManager::OnUpdateFile(std::optional<std::vector<uint8_t>> bytes) {
    // Both a failed request and unreadable bytes end up as no list; bytes is looked at again below
    // to log which one it was.
    std::optional<VersionFile> list =
        bytes ? GenerateVersionFile(
                    std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))
              : std::nullopt;
    if (!list) {
        const std::string version = engine::Log::OutsideText(_targetVersion);
        engine::Log::Error(bytes ? "update file list of " + version + " is broken"
                                 : "update file list of " + version + " failed");
        Finish(false);
        return;
    }
    _newFile = std::move(*list);
    std::vector<const VersionFileData*> waiting = GenerateWaitDownloadFiles();
    // Bundles are installed only together with the index of their version: with anything to fetch,
    // anything an interrupted run left in "TEMP", or a record whose index is not in "Res".
    if (waiting.empty() && TempDownloads().empty() && HasIndexFor(_tmpFile)) {
        DownloadFinished(true);
        return;
    }
    _progressData = DownloadProgress();
    allFiles.clear();
    // The index goes first in the queue and adds nothing to totalSize, so the progress measures
    // bundles alone.
    allFiles.emplace_back(ResourcesLoader::RC_FILE);
    for (const VersionFileData* entry : waiting) {
        _progressData.totalSize += entry->size;
        allFiles.push_back(std::to_string(entry->hash));
    }
    _retryTimes = ALLOWED_RETRY_TIMES;
    std::error_code ignored;
    std::filesystem::create_directories(DOWNLOAD_TMP_PATH, ignored);
    StartCoroutine(DownloadFiles(std::move(allFiles)));
}

// A file waits if the record lacks it or holds it at another version: "1.0" against a listed "1.2"
// is fetched, "1.2" is skipped. The pointers lead into _newFile and hold only while that list is
// unchanged.
std::vector<const VersionFileData*> VersionManager::GenerateWaitDownloadFiles() const {
    std::vector<const VersionFileData*> waiting;
    for (const VersionFileData& entry : _newFile.files()) {
        const VersionFileData* local = _tmpFile.Find(entry.hash);
        if (!local || local->version != entry.version) {
            waiting.push_back(&entry);
        }
    }
    return waiting;
}

// Runs one pass over the queue. _downloadThread counts free slots, not running downloads: each
// start takes one and DownloadAsset gives it back. At most one download starts per frame, and none
// while the slots are used up.
engine::Task VersionManager::DownloadFiles(std::deque<std::string> queue) {
    engine::Log::Info("ready to download " + std::to_string(queue.size()));
    std::error_code ignored;
    std::filesystem::create_directories(DOWNLOAD_TMP_PATH, ignored);
    _downloadThread = ALLOWED_DOWNLOAD_THREAD;
    while (!queue.empty()) {
        if (_downloadThread > 0) {
            std::string name = std::move(queue.front());
            queue.pop_front();
            --_downloadThread;
            StartCoroutine(DownloadAsset(std::move(name)));
        }
        co_await engine::NextFrame();
    }
    // An empty queue only means that everything has started. Once all slots are back, each
    // download has either been saved or put in failedFiles, so the result can be judged.
    co_await engine::WaitUntil([this] { return _downloadThread == ALLOWED_DOWNLOAD_THREAD; });
    if (failedFiles.empty()) {
        DownloadFinished(true);
        co_return;
    }
    // The first pass is not counted as a retry: an allowance of 2 gives three passes before the
    // run fails.
    if (--_retryTimes < 0) {
        for (const std::string& name : failedFiles) {
            engine::Log::Error("Download Failed " + engine::Log::OutsideText(name));
        }
        DownloadFinished(false);
        co_return;
    }
    // The names are copied out before the list is cleared, so the next pass gathers its own
    // failures.
    std::deque<std::string> again(failedFiles.begin(), failedFiles.end());
    failedFiles.clear();
    co_await engine::WaitForSeconds(kPassPause);
    StartCoroutine(DownloadFiles(std::move(again)));
}

engine::Task VersionManager::DownloadAsset(std::string name) {
    if (!IsDownloadFileName(name)) {
        engine::Log::Error("refused download file name " + engine::Log::OutsideText(name));
        failedFiles.push_back(std::move(name));
        // The slot has to be returned on this early exit as well, or the pass would wait for it
        // forever.
        ++_downloadThread;
        co_return;
    }
    std::optional<HttpHelper::Bytes> data;
    // The callback writes into data, a local of this coroutine, which stays alive while the
    // request is awaited.
    co_await HttpHelper::Get(GetDownloadPath(GetFileTargetVersion(name)) + "/" + name, kGetRetryTimes,
                             HttpHelper::BytesCallback(
                                 [&data](std::optional<HttpHelper::Bytes> body) { data = std::move(body); }));
    // The file is saved before its entry goes into _tmpFile, so the progress record does not list
    // a bundle that failed to reach "TEMP". No data and a failed save both send the name to
    // failedFiles.
    if (data &&
        FileHelper::Save(DOWNLOAD_TMP_PATH / name,
                         std::string_view(reinterpret_cast<const char*>(data->data()), data->size()))) {
        if (std::optional<uint32_t> hash = ParseHashName(name)) {
            const VersionFileData* listed = _newFile.Find(*hash);
            VersionFileData entry{*hash, listed ? listed->version : _targetVersion,
                                  listed ? listed->size : 0};
            _progressData.downloadedSize += entry.size;
            // With 30 of 120 fetched this gives 0.25; a total of 0 reports 1 instead of dividing
            // by zero.
            _progressData.progress =
                _progressData.totalSize > 0 ? _progressData.downloadedSize / _progressData.totalSize : 1;
            _tmpFile.Set(std::move(entry));
            if (_progressCallback) {
                _progressCallback(_progressData);
            }
            // Written after each bundle, so a run cut short loses no finished entry. The index has
            // no entry here and is fetched again whenever a download run starts.
            SaveTmpUpdateFile(_tmpFile);
        }
        engine::Log::Info("Download finished " + name);
    } else {
        failedFiles.push_back(name);
    }
    ++_downloadThread;
}

void VersionManager::DownloadFinished(bool ok) {
    engine::Log::Info(std::string("Download Finished ") + (ok ? "True" : "False"));
    if (ok) {
        // A failed installation turns a successful download into a failed check, so the caller
        // hears about the content in place, not just the transfer.
        ok = InstallDownloads();
    }
    Finish(ok);
}

bool VersionManager::InstallDownloads() {
    std::filesystem::path res = ResourcesLoader::DOWNLOAD_PATH();
    bool moved = true;
    // The paths are collected before the loop begins, so removing files inside it does not disturb
    // a directory walk.
    for (const std::filesystem::path& path : TempDownloads()) {
        engine::Log::Info("copy asset " + path.string());
        std::error_code ignored;
        if (FileHelper::CopyFile(path, res / path.filename())) {
            // The source goes only after its copy has succeeded; a file that could not be copied
            // stays for the next attempt.
            std::filesystem::remove(path, ignored);
        } else {
            moved = false;
        }
    }
    _tmpFile.SetResVersion(_targetVersion);
    // The version is committed only once everything it needs is in "Res"; what stayed in "TEMP" and
    // "download_temp.bytes" lets the next check finish the job.
    if (!moved || !SaveUpdateFile(_tmpFile)) {
        engine::Log::Error("content version " + engine::Log::OutsideText(_targetVersion) +
                           " is not installed; the next check resumes it");
        return false;
    }
    // Follows the commit: were the progress record deleted earlier, an interruption in between
    // would lose the point to resume from.
    DeleteTempDownloadedFile();
    ReLoadDownloadAssets();
    return true;
}

std::vector<std::filesystem::path> VersionManager::TempDownloads() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A missing folder sets error and gives an empty range, so the result is then an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(DOWNLOAD_TMP_PATH, error)) {
        if (IsDownloadFileName(entry.path().filename().string())) {
            files.push_back(entry.path());
        }
    }
    return files;
}

bool VersionManager::HasIndexFor(const VersionFile& record) const {
    std::error_code ignored;
    // A record without files needs no index, so a fresh install with nothing to fetch is not sent
    // to download one.
    return record.files().empty() ||
           std::filesystem::exists(ResourcesLoader::DOWNLOAD_PATH() / ResourcesLoader::RC_FILE, ignored);
}

void VersionManager::Finish(bool ok) {
    // The callback is taken out of the member before it is called, so it can start a new check
    // that stores its own, and a second Finish without a new check calls nothing.
    FinishedCallback finished = std::move(_finishedCallback);
    _finishedCallback = {};
    if (finished) {
        finished(ok);
    }
}

// Answers from the committed record, so bundles still waiting in "TEMP" do not count.
bool VersionManager::CheckFileIsDownloaded(uint32_t hash) const {
    return _downloadedFile && _downloadedFile->Find(hash) != nullptr;
}

void VersionManager::LoadDownloadedRC() {
    ResourcesLoader::MergeDownloadedRC([this](uint32_t hash) { return CheckFileIsDownloaded(hash); });
}

void VersionManager::ReLoadDownloadAssets() {
    // The record is reloaded first because the test handed to the index merge looks hashes up in
    // it.
    _downloadedFile = LoadDownloadedFile();
    LoadDownloadedRC();
}

// For version "1.2" this is the server root, then "1.2", the platform folder and the name of the
// list file.
std::string VersionManager::GetUpdateFilePath(std::string_view version) const {
    return StringHelper::Format("{0}/{1}/{2}", DOWNLOAD_ROOT, version,
                                std::string(kPlatformFolder) + "/" +
                                    std::string(ResourcesLoader::UPDATE_FILE));
}

std::string VersionManager::GetDownloadPath(std::string_view version) const {
    return StringHelper::Format("{0}/{1}/{2}", DOWNLOAD_ROOT, version, kPlatformFolder);
}

std::string VersionManager::GetFileTargetVersion(std::string_view name) const {
    if (std::optional<uint32_t> hash = ParseHashName(name)) {
        if (const VersionFileData* entry = _newFile.Find(*hash)) {
            return entry->version;
        }
    }
    // Reached for the index file and for hashes the list does not carry; both are taken from the
    // target version's folder.
    return _targetVersion;
}

std::optional<VersionFile> VersionManager::LoadDownloadedFile() const {
    std::filesystem::path path = ResourcesLoader::DOWNLOAD_PATH() / DOWNLOAD_UPDATE_FILE_NAME;
    std::optional<std::string> bytes = engine::ReadWholeFile(path);
    std::optional<VersionFile> file = bytes ? GenerateVersionFile(*bytes) : std::nullopt;
    // A missing file is the normal state before the first update and passes silently; one that
    // exists but cannot be parsed is logged and then treated the same way.
    if (bytes && !file) {
        engine::Log::Warning("can not read " + path.string() + ", taken as no download");
    }
    return file;
}

std::optional<VersionFile> VersionManager::LoadTempDownloadedFile() const {
    std::optional<std::string> bytes =
        engine::ReadWholeFile(ResourcesLoader::DOWNLOAD_PATH() / TEMP_DOWNLOAD_UPDATE_FILE_NAME);
    // Missing and unreadable give the same empty result, on which OnVersionConfig clears "TEMP"
    // and starts again.
    return bytes ? GenerateVersionFile(*bytes) : std::nullopt;
}

// The result matters to InstallDownloads: writing this file is what commits the version.
bool VersionManager::SaveUpdateFile(const VersionFile& file) const {
    return FileHelper::Save(ResourcesLoader::DOWNLOAD_PATH() / DOWNLOAD_UPDATE_FILE_NAME, file.Write());
}

void VersionManager::SaveTmpUpdateFile(const VersionFile& file) const {
    FileHelper::Save(ResourcesLoader::DOWNLOAD_PATH() / TEMP_DOWNLOAD_UPDATE_FILE_NAME, file.Write());
}

void VersionManager::DeleteTempDownloadedFile() const {
    std::error_code ignored;
    if (std::filesystem::remove(ResourcesLoader::DOWNLOAD_PATH() / TEMP_DOWNLOAD_UPDATE_FILE_NAME, ignored)) {
        engine::Log::Info("delete temp download file");
    }
}

std::optional<VersionFile> VersionManager::GenerateVersionFile(std::string_view bytes) {
    return VersionFile::Read(bytes);
}

// Expects exactly four bytes, lowest first, combined by XOR with the key. Any other size gives
// nothing, which CheckNewAppFirstLaunch treats as a different code version.
std::optional<int32_t> VersionManager::ReadCodeVersion(const std::filesystem::path& path) {
    std::optional<std::string> bytes = engine::ReadWholeFile(path);
    if (!bytes || bytes->size() != sizeof(int32_t)) {
        return std::nullopt;
    }
    uint32_t stored = 0;
    for (size_t i = 0; i < sizeof stored; ++i) {
        // The step through uint8_t stops a char of 0x80 or more from being sign-extended, which
        // would set all the higher bits.
        stored |= static_cast<uint32_t>(static_cast<uint8_t>((*bytes)[i])) << (8 * i);
    }
    return static_cast<int32_t>(stored ^ static_cast<uint32_t>(ResourcesLoader::CODE_VERSION_KEY));
}

// Mirrors ReadCodeVersion: applying the same key twice gives the number back, so both must change
// together. Shifting fixes the byte order whatever the machine: 0x01020304 is stored as 04 03 02
// 01.
void VersionManager::WriteNewCodeVersion(const std::filesystem::path& path, int32_t version) {
    uint32_t stored =
        static_cast<uint32_t>(version) ^ static_cast<uint32_t>(ResourcesLoader::CODE_VERSION_KEY);
    std::string bytes;
    for (size_t i = 0; i < sizeof stored; ++i) {
        bytes.push_back(static_cast<char>((stored >> (8 * i)) & 0xFF));
    }
    FileHelper::Save(path, bytes);
}

} // namespace Framework
