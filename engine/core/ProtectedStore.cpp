/*
 * Keeps string pairs in memory and stores them as one AES-256-GCM encrypted file, next to a key
 * file in the same folder. Open must come first: it loads or creates the key, then decrypts the
 * data file into the map. Each change edits the map, then serializes, encrypts and rewrites the
 * whole of it, while reads touch only the map. All functions share one state without a lock, so
 * calls must not overlap across threads. Failing to get a key leaves the store closed, but an
 * unreadable data file leaves it open and empty.
 */
#include "engine/core/ProtectedStore.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

namespace engine {

namespace {

// AES-256 takes a 32-byte key. The other two sizes fix the file layout: 4 bytes of magic, 12 of
// IV, the cipher text, then 16 of tag, so no valid file is shorter than 32 bytes.
constexpr size_t kKeySize = 32;
constexpr size_t kIvSize = 12;
constexpr size_t kTagSize = 16;
// Starts the file and is authenticated with it, so a file of another format or version never decrypts.
constexpr std::string_view kMagic = "VVP1";
// The same sizes as OpenSSL's int arguments.
constexpr int kIvLength = static_cast<int>(kIvSize);
constexpr int kTagLength = static_cast<int>(kTagSize);
constexpr int kMagicLength = static_cast<int>(kMagic.size());

using Key = std::array<unsigned char, kKeySize>;
using Values = std::map<std::string, std::string, std::less<>>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

struct StoreState {
    std::filesystem::path folder;
    Key key{};
    // True only while key holds a loaded or newly made key; changes are refused otherwise.
    bool open = false;
    Values values;
};

StoreState& State() {
    static StoreState state;
    return state;
}

std::filesystem::path DataFile(const std::filesystem::path& folder) {
    return folder / "protected.bin";
}
std::filesystem::path KeyFile(const std::filesystem::path& folder) {
    return folder / "protected.key";
}

// Plain text of personal data is wiped from buffers that held it rather than left in freed memory.
class SecretBuffer {
public:
    SecretBuffer() = default;
    explicit SecretBuffer(size_t size) : bytes_(size, '\0') {}
    // Not copyable, so that the text does not spread to further buffers.
    SecretBuffer(const SecretBuffer&) = delete;
    SecretBuffer& operator=(const SecretBuffer&) = delete;
    // OPENSSL_cleanse is used because a compiler may drop a plain memset on memory about to be
    // freed.
    ~SecretBuffer() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }

    std::string& Bytes() { return bytes_; }

private:
    std::string bytes_;
};

unsigned char* Bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}
const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Writes the lowest byte first whatever the machine's byte order: 258 becomes 02 01 00 00.
void AppendUInt32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// Takes four bytes off the front of the input; when fewer are left, both arguments stay unchanged.
bool ReadUInt32(std::string_view& in, uint32_t& value) {
    if (in.size() < 4) {
        return false;
    }
    value = 0;
    for (int i = 0; i < 4; ++i) {
        // The cast to unsigned char comes first, since a negative char would be sign-extended and
        // set the higher bits too.
        value |= static_cast<uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    }
    in.remove_prefix(4);
    return true;
}

bool ReadText(std::string_view& in, std::string& text) {
    uint32_t size = 0;
    // The length is compared with what is left before any text is taken, so a false length can
    // neither read past the end nor cause a huge allocation.
    if (!ReadUInt32(in, size) || in.size() < size) {
        return false;
    }
    text.assign(in.substr(0, size));
    in.remove_prefix(size);
    return true;
}

// A count, then each key and value as a length and its bytes, little-endian.
void Serialize(const Values& values, std::string& out) {
    AppendUInt32(out, static_cast<uint32_t>(values.size()));
    for (const auto& [key, value] : values) {
        AppendUInt32(out, static_cast<uint32_t>(key.size()));
        out += key;
        AppendUInt32(out, static_cast<uint32_t>(value.size()));
        out += value;
    }
}

// Accepts only input that is used up exactly; missing or surplus bytes reject all of it. An empty
// map is stored as four zero bytes, so an input without any bytes is refused. Should a key occur
// twice, the later value wins.
std::optional<Values> Deserialize(std::string_view in) {
    uint32_t count = 0;
    if (!ReadUInt32(in, count)) {
        return std::nullopt;
    }
    Values values;
    for (uint32_t i = 0; i < count; ++i) {
        std::string key;
        std::string value;
        if (!ReadText(in, key) || !ReadText(in, value)) {
            return std::nullopt;
        }
        values.insert_or_assign(std::move(key), std::move(value));
    }
    if (!in.empty()) {
        return std::nullopt;
    }
    return values;
}

// Returns the whole file, or nothing when a step fails. GCM adds no padding, so 100 bytes of plain
// text give 4 + 12 + 100 + 16 = 132 bytes.
std::optional<std::string> Encrypt(const Key& key, std::string_view plainText) {
    // OpenSSL takes lengths as int, so a larger size would not survive the cast below.
    if (plainText.size() > INT_MAX) {
        return std::nullopt;
    }
    // Every save uses the same key, and GCM loses its protection when a key meets the same IV
    // twice, so each call draws a new one.
    std::array<unsigned char, kIvSize> iv{};
    if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1) {
        return std::nullopt;
    }
    std::string cipherText(plainText.size(), '\0');
    std::array<unsigned char, kTagSize> tag{};
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* ctx = context.get();
    int length = 0;
    // The order is fixed: cipher, IV length, key and IV, then the magic as authenticated data
    // (hence the null output), then the text. The tag can be fetched only after the final step. A
    // failure stops the chain.
    bool encrypted = ctx != nullptr &&
                     EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                     EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kIvLength, nullptr) == 1 &&
                     EVP_EncryptInit_ex(ctx, nullptr, nullptr, key.data(), iv.data()) == 1 &&
                     EVP_EncryptUpdate(ctx, nullptr, &length, Bytes(kMagic), kMagicLength) == 1 &&
                     EVP_EncryptUpdate(ctx, Bytes(cipherText), &length, Bytes(plainText),
                                       static_cast<int>(plainText.size())) == 1 &&
                     EVP_EncryptFinal_ex(ctx, Bytes(cipherText) + length, &length) == 1 &&
                     EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagLength, tag.data()) == 1;
    if (!encrypted) {
        return std::nullopt;
    }
    std::string file(kMagic);
    file.append(reinterpret_cast<const char*>(iv.data()), iv.size());
    file += cipherText;
    file.append(reinterpret_cast<const char*>(tag.data()), tag.size());
    return file;
}

// False when the file is not ours or was altered: GCM checks the whole file against its tag.
bool Decrypt(const Key& key, std::string_view file, SecretBuffer& plainText) {
    // The size test also keeps the subtractions below from wrapping round.
    if (file.size() < kMagic.size() + kIvSize + kTagSize || !file.starts_with(kMagic)) {
        return false;
    }
    std::string_view body = file.substr(kMagic.size());
    std::string_view iv = body.substr(0, kIvSize);
    // In a 132-byte file the body has 128 bytes: the IV at 0 to 11, the cipher text at 12 to 111
    // and the tag at 112 to 127.
    std::string_view cipherText = body.substr(kIvSize, body.size() - kIvSize - kTagSize);
    // A copy, because the OpenSSL control call takes a pointer to non-const data.
    std::string tag(body.substr(body.size() - kTagSize));
    if (cipherText.size() > INT_MAX) {
        return false;
    }
    std::string& out = plainText.Bytes();
    out.assign(cipherText.size(), '\0');
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* ctx = context.get();
    int length = 0;
    // The update step writes plain text before the tag is checked, so the buffer's contents count
    // only when the final step, and with it this function, succeeds.
    return ctx != nullptr && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
           EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kIvLength, nullptr) == 1 &&
           EVP_DecryptInit_ex(ctx, nullptr, nullptr, key.data(), Bytes(iv)) == 1 &&
           EVP_DecryptUpdate(ctx, nullptr, &length, Bytes(kMagic), kMagicLength) == 1 &&
           EVP_DecryptUpdate(ctx, Bytes(out), &length, Bytes(cipherText),
                             static_cast<int>(cipherText.size())) == 1 &&
           EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagLength, Bytes(tag)) == 1 &&
           EVP_DecryptFinal_ex(ctx, Bytes(out) + length, &length) == 1;
}

// Returns the key only after it is written and synced: data encrypted under a key that was then
// lost in a crash could not be decrypted again.
std::optional<Key> CreateKey(const std::filesystem::path& path) {
    Key key{};
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
        Log::Error("ProtectedStore: no random bytes for a new key");
        return std::nullopt;
    }
    // O_EXCL: never overwrite a key another process has just made, it may already guard data.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("ProtectedStore: cannot create " + path.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    const std::string_view keyBytes(reinterpret_cast<const char*>(key.data()), key.size());
    bool written = WriteAll(fd, keyBytes) && ::fsync(fd) == 0;
    // close stands first in the condition so that the descriptor is released even after a failed
    // write. The partial file is then removed, or the next Open would find a key file of the wrong
    // size.
    if (::close(fd) != 0 || !written) {
        Log::Error("ProtectedStore: cannot write " + path.string());
        ::unlink(path.c_str());
        OPENSSL_cleanse(key.data(), key.size());
        return std::nullopt;
    }
    return key;
}

// Uses an existing key file only if it holds exactly kKeySize bytes. After a replacement, data
// encrypted under the old key no longer decrypts, and Open moves that file aside as well.
std::optional<Key> LoadOrCreateKey(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return CreateKey(path);
    }
    SecretBuffer contents;
    std::string why;
    if (std::optional<std::string> read = ReadWholeFile(path, &why)) {
        // Swapping puts the key bytes into the buffer that is wiped, instead of leaving a second
        // copy.
        contents.Bytes().swap(*read);
        why = "it holds " + std::to_string(contents.Bytes().size()) + " bytes";
    }
    // A failed read leaves the contents empty and so ends here too, with its error in why. If the
    // old file cannot be moved, O_EXCL makes CreateKey fail rather than overwrite it.
    if (contents.Bytes().size() != kKeySize) {
        const std::filesystem::path kept = MoveAside(path, "ProtectedStore").value_or(path);
        Log::Error("ProtectedStore: key file " + path.string() + " is unusable (" + why + "); kept as " +
                   kept.string() + " and replaced by a new key");
        return CreateKey(path);
    }
    Key key{};
    std::memcpy(key.data(), contents.Bytes().data(), kKeySize);
    return key;
}

// Writes the whole map. A change stays in memory even when this fails, and the next successful
// save includes it.
bool SaveValues() {
    StoreState& state = State();
    SecretBuffer plainText;
    Serialize(state.values, plainText.Bytes());
    std::optional<std::string> file = Encrypt(state.key, plainText.Bytes());
    if (!file) {
        Log::Error("ProtectedStore: encryption failed, nothing saved");
        return false;
    }
    std::string error;
    if (!WriteFileAtomically(DataFile(state.folder), *file, &error)) {
        Log::Error("ProtectedStore: cannot save: " + error);
        return false;
    }
    return true;
}

// True means that the change was refused and the caller must stop.
bool RefuseWhenClosed(std::string_view change) {
    if (State().open) {
        return false;
    }
    Log::Warning("ProtectedStore: not open, " + std::string(change) + " refused");
    return true;
}

} // namespace

bool ProtectedStore::Open(const std::filesystem::path& folder) {
    StoreState& state = State();
    // The earlier state is cleared first, so a failure below leaves the store closed instead of
    // still working with the previous folder's key and values.
    OPENSSL_cleanse(state.key.data(), state.key.size());
    state.open = false;
    state.values.clear();
    state.folder = folder;

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("ProtectedStore: cannot create " + folder.string() + ": " + error.message());
        return false;
    }
    std::optional<Key> key = LoadOrCreateKey(KeyFile(folder));
    if (!key) {
        return false;
    }
    state.key = *key;
    // The state has its own copy now, so this one is wiped.
    OPENSSL_cleanse(key->data(), key->size());
    // Opened before the data file is read, because a missing or unreadable one still leaves a
    // usable store. From here on, a false result means that the old contents were not loaded, not
    // that the store is closed.
    state.open = true;

    std::filesystem::path dataFile = DataFile(folder);
    RemoveStaleTemporaries(dataFile);
    if (!std::filesystem::exists(dataFile, error)) {
        return true;
    }
    std::string why;
    std::optional<std::string> file = ReadWholeFile(dataFile, &why);
    SecretBuffer plainText;
    std::optional<Values> values;
    // Only text whose tag matched is parsed. A failed read, a failed decryption and malformed
    // contents all leave values empty and share the handling below.
    if (file && Decrypt(state.key, *file, plainText)) {
        values = Deserialize(plainText.Bytes());
    }
    if (!values) {
        const std::filesystem::path kept = MoveAside(dataFile, "ProtectedStore").value_or(dataFile);
        Log::Error("ProtectedStore: " + (file ? dataFile.string() + " cannot be decrypted or read" : why) +
                   "; kept as " + kept.string() + ", starting empty");
        return false;
    }
    state.values = std::move(*values);
    return true;
}

// Before Open the map is empty, so this returns the default without a warning.
std::string ProtectedStore::GetString(std::string_view key, std::string_view defaultValue) {
    const Values& values = State().values;
    auto found = values.find(key);
    return found != values.end() ? found->second : std::string(defaultValue);
}

bool ProtectedStore::HasKey(std::string_view key) {
    return State().values.contains(key);
}

// The result tells whether the change reached the file. An unchanged value is encrypted and
// written again as well.
bool ProtectedStore::SetString(std::string_view key, std::string_view value) {
    if (RefuseWhenClosed("setting '" + std::string(key) + "'")) {
        return false;
    }
    State().values.insert_or_assign(std::string(key), std::string(value));
    return SaveValues();
}

bool ProtectedStore::DeleteKey(std::string_view key) {
    if (RefuseWhenClosed("deleting '" + std::string(key) + "'")) {
        return false;
    }
    // Erasing an absent key does nothing to the map, but the file is still rewritten and the
    // result is that of the save.
    State().values.erase(std::string(key));
    return SaveValues();
}

bool ProtectedStore::DeleteAll() {
    if (RefuseWhenClosed("deleting every key")) {
        return false;
    }
    // The data file is not removed; it is replaced by an encrypted count of zero, and the key
    // stays in use.
    State().values.clear();
    return SaveValues();
}

} // namespace engine
