#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Storage for personal data (an ID card number, a real name): string values kept in
// "<folder>/protected.bin", encrypted and authenticated with AES-256-GCM under a random key in
// "<folder>/protected.key" that only the owner may read. Values never reach the log. Every change is
// written through at once and atomically. Main thread only.
class ProtectedStore {
public:
    // Loads the store kept in folder, creating the folder and the key on first use. A file that does
    // not decrypt is moved aside as ".broken" and the store starts empty. Returns false, after an
    // error line, when the store cannot be used or started empty because its file was broken.
    static bool Open(const std::filesystem::path& folder);

    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);

    // Each returns whether the change reached the disk; a store that is not open refuses changes.
    static bool SetString(std::string_view key, std::string_view value);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
};

} // namespace engine
