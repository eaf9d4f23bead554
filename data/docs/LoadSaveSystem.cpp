#include "data/docs/LoadSaveSystem.h"

#include "data/docs/DefaultDocuments.h"
#include "data/docs/SaveJournal.h"
#include "framework/util/Util.h"

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/SystemInfo.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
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
    // The keys earlier versions or an earlier state of the machine stored files with, tried in turn
    // on a file that does not read with the current one.
    std::vector<std::vector<uint8_t>> earlierTokens;
    // The documents whose last load started them afresh.
    std::set<std::string, std::less<>> startedAfresh;
    // The documents whose last load failed.
    std::vector<LoadSaveSystem::Unreadable> unreadable;
    // Whether what a crash left in the save folder was seen to since the folder became the current one.
    bool folderMended = false;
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

using Key = std::vector<uint8_t>;

Key KeyOf(const std::string& text) {
    return {text.begin(), text.end()};
}

// The key of the files: the machine's identity alone, so that no change of its hardware locks the
// player out of them.
Key DeviceToken() {
    return KeyOf(engine::SystemInfo::deviceName());
}

// The keys that earlier versions stored files with, most likely first: the identity, the id kept in
// the data folder before the system had one, and the host name, each joined with the names of the
// graphics device that was the first display device then; that is any of the machine's now, as a card
// may have been added in an earlier slot since. An id kept in the data folder also keyed files alone.
std::vector<Key> EarlierTokens() {
    const std::string& kept = engine::SystemInfo::keptDeviceId();
    std::vector<std::string> identities{engine::SystemInfo::deviceName()};
    if (!kept.empty()) {
        identities.push_back(kept);
    }
    identities.push_back(engine::SystemInfo::hostName());
    std::vector<Key> keys;
    const auto add = [&keys](Key key) {
        if (key != DeviceToken() && std::find(keys.begin(), keys.end(), key) == keys.end()) {
            keys.push_back(std::move(key));
        }
    };
    for (const std::string& identity : identities) {
        for (const engine::SystemInfo::GraphicsDevice& graphics : engine::SystemInfo::graphicsDevices()) {
            add(KeyOf(identity + "-" + graphics.name + "-" + graphics.vendor));
        }
        if (identity == kept) {
            add(KeyOf(kept));
        }
    }
    return keys;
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

std::string_view AsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Scrambles the plain bytes in place with the device key and replaces the file with them.
bool WriteScrambled(const fs::path& path, std::span<uint8_t> bytes, std::string* error) {
    Util::E1(bytes, S().token);
    return engine::WriteFileAtomically(path, AsText(bytes), error);
}

enum class ReadOutcome { Missing, Loaded, Failed };

// Reads a whole file into the start of the shared buffer.
ReadOutcome ReadIntoBuffer(const fs::path& path, std::span<uint8_t>& bytes, std::string& reason) {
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
    bytes = SharedBuffer(static_cast<size_t>(status.st_size));
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        reason = "cannot read " + path.string();
        return ReadOutcome::Failed;
    }
    return ReadOutcome::Loaded;
}

bool HasUnknownFields(const google::protobuf::Message& message) {
    const google::protobuf::Reflection* reflection = message.GetReflection();
    if (!reflection->GetUnknownFields(message).empty()) {
        return true;
    }
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    reflection->ListFields(message, &fields);
    for (const google::protobuf::FieldDescriptor* field : fields) {
        if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) {
            continue;
        }
        if (!field->is_repeated()) {
            if (HasUnknownFields(reflection->GetMessage(message, field))) {
                return true;
            }
            continue;
        }
        for (int i = 0; i < reflection->FieldSize(message, field); ++i) {
            if (HasUnknownFields(reflection->GetRepeatedMessage(message, field, i))) {
                return true;
            }
        }
    }
    return false;
}

// The document the scrambled bytes hold under key, or null when they do not parse so; the bytes are
// left as they came.
std::unique_ptr<google::protobuf::Message> Decode(std::span<uint8_t> bytes, std::span<const uint8_t> key,
                                                  const google::protobuf::Message& prototype) {
    Util::D1(bytes, key);
    std::unique_ptr<google::protobuf::Message> parsed(prototype.New());
    bool parses = parsed->ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
    Util::E1(bytes, key);
    return parses ? std::move(parsed) : nullptr;
}

// A save writes known fields only and exactly as many bytes as its document's size. A file read with
// the wrong key is noise that now and then still parses, but hardly ever so.
bool IsAsSaved(const google::protobuf::Message& parsed, size_t length) {
    return parsed.ByteSizeLong() == length && !HasUnknownFields(parsed);
}

// A file that reads only with an earlier key gets the current one, so it stays readable whatever
// changes next: the host's name, the graphics card, the machine id.
void Rekey(const fs::path& path, std::span<uint8_t> bytes, std::span<const uint8_t> key) {
    Util::D1(bytes, key);
    std::string error;
    if (WriteScrambled(path, bytes, &error)) {
        engine::Log::Info("LoadSaveSystem: " + path.string() +
                          " is stored with the device's current key now");
    } else {
        engine::Log::Warning("LoadSaveSystem: " + path.string() + " keeps the earlier device key: " + error);
    }
}

// Reads one scrambled file through the shared buffer and merges it into message only when all of it
// parses, so a damaged file leaves message as it was. The file is read with the first key, the current
// one and then the earlier ones, under which it parses as saved, else with the first under which it
// parses at all (a later schema's fields are not known here).
ReadOutcome ReadArchive(const fs::path& path, google::protobuf::Message& message, std::string& reason) {
    std::span<uint8_t> bytes;
    ReadOutcome read = ReadIntoBuffer(path, bytes, reason);
    if (read != ReadOutcome::Loaded) {
        return read;
    }
    const State& state = S();
    std::unique_ptr<google::protobuf::Message> parsed = Decode(bytes, state.token, message);
    const Key* parsedKey = &state.token;
    for (const Key& key : state.earlierTokens) {
        if (parsed && IsAsSaved(*parsed, bytes.size())) {
            break;
        }
        std::unique_ptr<google::protobuf::Message> earlier = Decode(bytes, key, message);
        if (earlier && (!parsed || IsAsSaved(*earlier, bytes.size()))) {
            parsed = std::move(earlier);
            parsedKey = &key;
        }
    }
    if (!parsed) {
        reason = path.string() + " does not parse";
        return ReadOutcome::Failed;
    }
    if (parsedKey != &state.token) {
        Rekey(path, bytes, *parsedKey);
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
    // A rename from one link of a file to another does nothing and leaves the link, as when the backup
    // already is the file: a save cut short after this step.
    std::error_code ignored;
    fs::remove(link, ignored);
    if (error) {
        engine::Log::Warning("LoadSaveSystem: no backup of " + path.string() + ": " + error.message());
    }
}

// Adds a file to a list of file names for a log line.
void AddName(std::string& names, const fs::path& file) {
    names += (names.empty() ? "" : " and ") + file.string();
}

// Keeps an unreadable file aside and adds the name it is kept under to the list.
void PutAside(const fs::path& path, std::string& names) {
    AddName(names, engine::MoveAside(path, "LoadSaveSystem").value_or(path));
}

// The files of a document that were put aside as unreadable.
std::string KeptAside(const fs::path& path) {
    std::string kept;
    for (const fs::path& file :
         {WithSuffix(path, kBrokenSuffix), WithSuffix(WithSuffix(path, kBackupSuffix), kBrokenSuffix)}) {
        std::error_code ignored;
        if (fs::exists(file, ignored)) {
            AddName(kept, file);
        }
    }
    return kept;
}

// The staged file of a save of several becomes the document, the file it replaces kept as the backup;
// the rename's failure, if any.
std::error_code PutStagedInPlace(const fs::path& document) {
    KeepBackup(document);
    std::error_code error;
    fs::rename(SaveJournal::StagedPath(document), document, error);
    return error;
}

// The file names of the documents whose staged files wait in the folder.
std::vector<std::string> StagedDocuments(const fs::path& folder) {
    std::vector<std::string> files;
    for (const fs::path& staged : SaveJournal::StagedFiles(folder)) {
        files.push_back(SaveJournal::DocumentPath(staged).filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The documents a journal found in the folder names. One that does not read was damaged after it was
// stored whole, which came after every staged file was: it names every staged file there. It is kept
// aside, since it is no journal a later save could use.
std::vector<std::string> JournaledDocuments(const fs::path& folder) {
    std::string reason;
    if (std::optional<std::vector<std::string>> files = SaveJournal::Read(folder, &reason)) {
        return *files;
    }
    const std::optional<fs::path> kept = engine::MoveAside(SaveJournal::Path(folder), "LoadSaveSystem");
    engine::Log::Warning("LoadSaveSystem: " + reason +
                         (kept ? "; it is kept as " + kept->string() : std::string("; it stays where it is")) +
                         ", and the save it records is finished with every staged file of the folder");
    return StagedDocuments(folder);
}

// A save of several documents that a crash cut short. Once its journal was stored the save counts as
// made: the staged files still there are renamed over their documents as the save would have. Staged
// files without a journal are dropped, and their documents stay the previous ones.
void FinishCutShortSave(const fs::path& folder) {
    const fs::path journal = SaveJournal::Path(folder);
    std::error_code error;
    const bool journaled = fs::exists(fs::symlink_status(journal, error));
    if (journaled) {
        std::string saved;
        for (const std::string& file : JournaledDocuments(folder)) {
            const fs::path document = folder / file;
            AddName(saved, document);
            if (!fs::exists(SaveJournal::StagedPath(document), error)) {
                continue;
            }
            if (const std::error_code failed = PutStagedInPlace(document)) {
                engine::Log::Warning("LoadSaveSystem: " + document.string() +
                                     " stays the previous one: cannot replace it: " + failed.message());
            }
        }
        engine::SyncFolder(folder);
        if (!saved.empty()) {
            engine::Log::Info("LoadSaveSystem: the save of " + saved + " that was cut short is finished");
        }
    }
    std::string dropped;
    for (const fs::path& staged : SaveJournal::StagedFiles(folder)) {
        fs::remove(staged, error);
        AddName(dropped, staged);
    }
    if (!dropped.empty()) {
        engine::Log::Info("LoadSaveSystem: dropped " + dropped + " of a save that was cut short");
    }
    if (journaled) {
        fs::remove(journal, error);
    }
}

// The first load or save in a save folder puts right what a crash left there.
void UseFolder() {
    State& state = S();
    if (!state.folderMended) {
        state.folderMended = true;
        FinishCutShortSave(state.savePath);
    }
}

// The document's bytes, not yet scrambled, in the shared buffer; nothing, with the reason in error,
// when it is too long to store.
std::optional<std::span<uint8_t>> Serialized(const google::protobuf::Message& message, std::string& error) {
    size_t length = message.ByteSizeLong();
    if (length > INT_MAX) {
        error = "it is " + std::to_string(length) + " bytes long";
        return std::nullopt;
    }
    std::span<uint8_t> bytes = SharedBuffer(length);
    message.SerializeWithCachedSizesToArray(bytes.data());
    return bytes;
}

// A document without a file starts from its built-in default, stored as its file under this device's
// key; there is none for most documents, and then message stays as it is.
void LoadDefault(google::protobuf::Message& message, std::string_view fileName, const fs::path& path) {
    std::optional<std::string> plain = DefaultDocuments::Find(S().userId, fileName);
    if (!plain) {
        return;
    }
    std::unique_ptr<google::protobuf::Message> parsed(message.New());
    if (!parsed->ParseFromString(*plain)) {
        engine::Log::Error("LoadSaveSystem: the default document " +
                           DefaultDocuments::AssetPath(S().userId, fileName) + " does not parse; " +
                           std::string(fileName) + " starts empty");
        return;
    }
    std::span<uint8_t> bytes = SharedBuffer(plain->size());
    std::copy(plain->begin(), plain->end(), bytes.begin());
    std::string error;
    if (!WriteScrambled(path, bytes, &error)) {
        engine::Log::Warning("LoadSaveSystem: the default of " + std::string(fileName) +
                             " is not stored: " + error);
    }
    message.MergeFrom(*parsed);
}

} // namespace

void LoadSaveSystem::Setup() {
    Slot().emplace();
    State& state = *Slot();
    google::protobuf::SetLogHandler(&ForwardProtobufLog);
    state.userFilesPath = engine::Application::persistentDataPath() / "UserFiles";
    state.token = DeviceToken();
    state.earlierTokens = EarlierTokens();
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
    state.folderMended = false;
    std::error_code error;
    fs::create_directories(state.savePath, error);
    if (error) {
        engine::Log::Error("LoadSaveSystem: cannot create the save folder " + state.savePath.string() + ": " +
                           error.message());
    }
}

bool LoadSaveSystem::LoadMessage(google::protobuf::Message& message, std::string_view fileName) {
    State& state = S();
    UseFolder();
    if (auto it = state.startedAfresh.find(fileName); it != state.startedAfresh.end()) {
        state.startedAfresh.erase(it);
    }
    std::erase_if(state.unreadable,
                  [fileName](const Unreadable& document) { return document.fileName == fileName; });
    fs::path path = FilePath(fileName);
    fs::path backupPath = WithSuffix(path, kBackupSuffix);
    std::string mainReason;
    ReadOutcome main = ReadArchive(path, message, mainReason);
    if (main == ReadOutcome::Loaded) {
        return true;
    }
    if (main == ReadOutcome::Missing) {
        mainReason = path.string() + " is missing";
    }
    std::string backupReason;
    ReadOutcome backup = ReadArchive(backupPath, message, backupReason);
    std::string document = "LoadSaveSystem: the document " + std::string(fileName);
    if (backup == ReadOutcome::Loaded) {
        if (main == ReadOutcome::Failed) {
            // Moved aside so the next save cannot make the damaged file the backup.
            std::string kept;
            PutAside(path, kept);
            mainReason += "; it is kept as " + kept;
        }
        engine::Log::Warning(document + " came from its backup: " + mainReason);
        return true;
    }
    if (main == ReadOutcome::Missing && backup == ReadOutcome::Missing) {
        LoadDefault(message, fileName, path);
        std::string kept = KeptAside(path);
        if (!kept.empty()) {
            engine::Log::Warning(document + " starts afresh; its unreadable files are kept as " + kept);
            state.startedAfresh.emplace(fileName);
            // Stored at once, so the warning comes once.
            SaveMessage(message, fileName);
        }
        return true;
    }
    // Kept aside, nothing deleted: this launch ends on them, the next starts the document afresh.
    std::string kept;
    if (main == ReadOutcome::Failed) {
        PutAside(path, kept);
    }
    if (backup == ReadOutcome::Failed) {
        PutAside(backupPath, kept);
    }
    engine::Log::Error(document + " cannot be read: " + mainReason +
                       (backup == ReadOutcome::Failed ? ", and its backup neither: " + backupReason
                                                      : ", and there is no backup") +
                       ". Kept as " + kept + "; the next launch starts the document afresh");
    state.unreadable.push_back({std::string(fileName), kept});
    return false;
}

bool LoadSaveSystem::StartedAfresh(std::string_view fileName) {
    return S().startedAfresh.contains(fileName);
}

const std::vector<LoadSaveSystem::Unreadable>& LoadSaveSystem::unreadableDocuments() {
    return S().unreadable;
}

bool LoadSaveSystem::SaveMessage(const google::protobuf::Message& message, std::string_view fileName) {
    UseFolder();
    std::string error;
    std::optional<std::span<uint8_t>> bytes = Serialized(message, error);
    fs::path path = FilePath(fileName);
    if (bytes) {
        KeepBackup(path);
    }
    if (!bytes || !WriteScrambled(path, *bytes, &error)) {
        engine::Log::Error("LoadSaveSystem: cannot save the document " + std::string(fileName) + ": " +
                           error);
        return false;
    }
    return true;
}

bool LoadSaveSystem::SaveMessages(std::span<const Document> documents) {
    if (documents.size() <= 1) {
        return documents.empty() || SaveMessage(*documents.front().message, documents.front().fileName);
    }
    UseFolder();
    const fs::path& folder = S().savePath;
    std::vector<std::string> files;
    std::string names;
    std::string error;
    bool staged = true;
    for (const Document& document : documents) {
        files.push_back(std::string(document.fileName) + std::string(kSuffix));
        AddName(names, std::string(document.fileName));
        std::optional<std::span<uint8_t>> bytes =
            staged ? Serialized(*document.message, error) : std::nullopt;
        staged = bytes && WriteScrambled(SaveJournal::StagedPath(folder / files.back()), *bytes, &error);
    }
    const auto removeStaged = [&folder, &files] {
        for (const std::string& file : files) {
            std::error_code ignored;
            fs::remove(SaveJournal::StagedPath(folder / file), ignored);
        }
    };
    if (!staged || !SaveJournal::Write(folder, files, &error)) {
        removeStaged();
        engine::Log::Error("LoadSaveSystem: cannot save the documents " + names + ": " + error +
                           "; each stays the previous one");
        return false;
    }
    bool replaced = true;
    for (const std::string& file : files) {
        const fs::path path = folder / file;
        if (const std::error_code renameError = PutStagedInPlace(path)) {
            replaced = false;
            engine::Log::Error("LoadSaveSystem: cannot save the document " + path.stem().string() +
                               ": cannot replace " + path.string() + ": " + renameError.message() +
                               "; it stays the previous one");
        }
    }
    engine::SyncFolder(folder);
    std::error_code ignored;
    fs::remove(SaveJournal::Path(folder), ignored);
    removeStaged();
    return replaced;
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

void LoadSaveSystem::ClearUserData(std::string_view userName) {
    State& state = S();
    fs::path name(userName);
    if (userName.empty() || name.filename() != name || name == "." || name == "..") {
        engine::Log::Warning("LoadSaveSystem: \"" + std::string(userName) +
                             "\" names no user folder; no user data is cleared");
        return;
    }
    fs::path folder = state.userFilesPath / name;
    std::error_code error;
    fs::remove_all(folder, error);
    if (folder == state.savePath) {
        fs::create_directories(folder, error);
    }
}

const std::filesystem::path& LoadSaveSystem::savePath() {
    return S().savePath;
}

size_t LoadSaveSystem::cacheBufferLength() {
    return S().cacheBuffer.size();
}

} // namespace Framework
