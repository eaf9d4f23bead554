#include "data/docs/LoadSaveSystem.h"

#include "framework/util/Util.h"

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/SystemInfo.h"

#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include <sys/stat.h>

namespace Framework {

namespace {

namespace fs = std::filesystem;

constexpr size_t kInitialBufferLength = 10240;
constexpr std::string_view kSuffix = ".bytes";
constexpr std::string_view kBackupSuffix = ".bak";
constexpr std::string_view kBrokenSuffix = ".broken";

struct State {
    // <data folder>/UserFiles: everything the wipe deletes.
    fs::path userFilesPath;
    // The folder of the current user's documents.
    fs::path savePath;
    // The name of that folder.
    std::string userId = "default";
    // Every read and write goes through it; it only ever grows.
    std::vector<uint8_t> cacheBuffer = std::vector<uint8_t>(kInitialBufferLength);
    // The per-device scramble key.
    std::vector<uint8_t> token;
};

std::optional<State>& Slot() {
    static std::optional<State> state;
    return state;
}

State& S() {
    if (!Slot()) {
        LoadSaveSystem::Setup();
    }
    return *Slot();
}

// protobuf reports why a parse failed on its own log; the caller decides how bad that is.
void ForwardProtobufLog(google::protobuf::LogLevel level, const char*, int, const std::string& message) {
    engine::Log::Write(level == google::protobuf::LOGLEVEL_INFO ? engine::LogLevel::Info
                                                                : engine::LogLevel::Warning,
                       "protobuf: " + message);
}

std::vector<uint8_t> DeviceToken() {
    std::string text = engine::SystemInfo::deviceName() + "-" + engine::SystemInfo::graphicsDeviceName() +
                       "-" + engine::SystemInfo::graphicsDeviceVendor();
    return {text.begin(), text.end()};
}

std::span<uint8_t> SharedBuffer(size_t length) {
    std::vector<uint8_t>& buffer = S().cacheBuffer;
    if (buffer.size() < length) {
        buffer = std::vector<uint8_t>(length);
    }
    return std::span<uint8_t>(buffer).first(length);
}

fs::path FilePath(std::string_view fileName) {
    return S().savePath / (std::string(fileName) + std::string(kSuffix));
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

enum class ReadOutcome { Missing, Loaded, Failed };

// Reads one scrambled file through the shared buffer and merges it into message only when all of it
// parses, so a damaged file leaves message as it was.
ReadOutcome ReadArchive(const fs::path& path, google::protobuf::Message& message, std::string& reason) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        if (errno == ENOENT) {
            return ReadOutcome::Missing;
        }
        reason = "cannot open " + path.string() + ": " + std::strerror(errno);
        return ReadOutcome::Failed;
    }
    struct stat status {};
    if (::fstat(::fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > INT_MAX) {
        reason = path.string() + " is not a readable document file";
        return ReadOutcome::Failed;
    }
    std::span<uint8_t> bytes = SharedBuffer(static_cast<size_t>(status.st_size));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        reason = "cannot read " + path.string();
        return ReadOutcome::Failed;
    }
    Util::D1(bytes, S().token);
    std::unique_ptr<google::protobuf::Message> parsed(message.New());
    if (!parsed->ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        reason = path.string() + " does not parse";
        return ReadOutcome::Failed;
    }
    message.MergeFrom(*parsed);
    return ReadOutcome::Loaded;
}

// The file about to be replaced becomes the backup. A hard link keeps the file itself in place, so
// there is no moment without a document file.
void KeepBackup(const fs::path& path) {
    fs::path backup = WithSuffix(path, kBackupSuffix);
    fs::path link = WithSuffix(backup, ".tmp");
    std::error_code error;
    fs::remove(link, error);
    fs::create_hard_link(path, link, error);
    if (error == std::errc::no_such_file_or_directory) {
        return;
    }
    if (!error) {
        fs::rename(link, backup, error);
    }
    if (error) {
        std::error_code ignored;
        fs::remove(link, ignored);
        engine::Log::Warning("LoadSaveSystem: no backup of " + path.string() + ": " + error.message());
    }
}

} // namespace

void LoadSaveSystem::Setup() {
    Slot().emplace();
    State& state = *Slot();
    google::protobuf::SetLogHandler(&ForwardProtobufLog);
    state.userFilesPath = engine::Application::persistentDataPath() / "UserFiles";
    state.token = DeviceToken();
    Init();
}

void LoadSaveSystem::Init() {
    SetSavePath(S().userId);
}

void LoadSaveSystem::SetSavePath(std::string_view userID) {
    if (userID.empty()) {
        return;
    }
    State& state = S();
    state.userId = userID;
    state.savePath = state.userFilesPath / state.userId;
    std::error_code error;
    fs::create_directories(state.savePath, error);
    if (error) {
        engine::Log::Error("LoadSaveSystem: cannot create the save folder " + state.savePath.string() + ": " +
                           error.message());
    }
}

bool LoadSaveSystem::LoadMessage(google::protobuf::Message& message, std::string_view fileName) {
    fs::path path = FilePath(fileName);
    std::string mainReason;
    ReadOutcome main = ReadArchive(path, message, mainReason);
    if (main == ReadOutcome::Loaded) {
        return true;
    }
    if (main == ReadOutcome::Missing) {
        mainReason = path.string() + " is missing";
    }
    std::string backupReason;
    ReadOutcome backup = ReadArchive(WithSuffix(path, kBackupSuffix), message, backupReason);
    std::string document = "LoadSaveSystem: the document " + std::string(fileName);
    switch (backup) {
    case ReadOutcome::Missing:
        if (main == ReadOutcome::Missing) {
            return true;
        }
        engine::Log::Error(document + " cannot be read: " + mainReason + " and there is no backup");
        return false;
    case ReadOutcome::Failed:
        engine::Log::Error(document + " cannot be read: " + mainReason +
                           ", and its backup neither: " + backupReason);
        return false;
    case ReadOutcome::Loaded:
        break;
    }
    if (main == ReadOutcome::Failed) {
        // Moved aside so the next save cannot make the damaged file the backup.
        fs::path broken = WithSuffix(path, kBrokenSuffix);
        std::error_code error;
        fs::rename(path, broken, error);
        mainReason +=
            error ? "; it stays in place: " + error.message() : "; it is kept as " + broken.string();
    }
    engine::Log::Warning(document + " came from its backup: " + mainReason);
    return true;
}

bool LoadSaveSystem::SaveMessage(const google::protobuf::Message& message, std::string_view fileName) {
    size_t length = message.ByteSizeLong();
    if (length > INT_MAX) {
        engine::Log::Error("LoadSaveSystem: cannot save the document " + std::string(fileName) + ": it is " +
                           std::to_string(length) + " bytes long");
        return false;
    }
    std::span<uint8_t> bytes = SharedBuffer(length);
    message.SerializeWithCachedSizesToArray(bytes.data());
    Util::E1(bytes, S().token);
    fs::path path = FilePath(fileName);
    KeepBackup(path);
    std::string error;
    if (!engine::WriteFileAtomically(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &error)) {
        engine::Log::Error("LoadSaveSystem: cannot save the document " + std::string(fileName) + ": " +
                           error);
        return false;
    }
    return true;
}

void LoadSaveSystem::ClearAlltoreage() {
    engine::Preferences::DeleteAll();
    const fs::path& folder = S().userFilesPath;
    std::error_code error;
    if (fs::exists(folder, error)) {
        std::vector<fs::path> entries;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            entries.push_back(it->path());
        }
        for (const fs::path& entry : entries) {
            if (error) {
                break;
            }
            fs::remove_all(entry, error);
        }
    }
    if (!error) {
        engine::Log::Info("Clear Succeed!");
    }
}

const std::filesystem::path& LoadSaveSystem::savePath() {
    return S().savePath;
}

size_t LoadSaveSystem::cacheBufferLength() {
    return S().cacheBuffer.size();
}

} // namespace Framework
